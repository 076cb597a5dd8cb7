# Thin wrapper over the CMake presets. `make play` runs the game, `make test` runs every test
# in the normal and the sanitizer build. Both install missing Debian packages first.
JOBS ?= $(shell nproc)
PLAY_ARGS ?=

.PHONY: play test build test-dev test-asan bench deps clean

play:
	@scripts/install-deps.sh play
	@cmake --preset play >/dev/null
	@cmake --build --preset play -j $(JOBS) --target game_app
	@scripts/play.sh build/play/src/app/game_app $(PLAY_ARGS)

test:
	@scripts/install-deps.sh test
	@$(MAKE) --no-print-directory test-dev
	@$(MAKE) --no-print-directory test-asan

test-dev:
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)

test-asan:
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench:
	@scripts/install-deps.sh test
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

build:
	@scripts/install-deps.sh build
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

clean:
	rm -rf build
