// Components hold their option records by shared pointer (the records are shared with the
// components they put on fragment templates) but declare the records themselves as fields: the
// pointer is never empty, and scene data that gives null for a record gets a logged error and
// the defaults rather than a component without options.
#pragma once

#include <memory>

namespace fracture {

template <class T>
T& sharedRecord(std::shared_ptr<T>& record) {
  if (!record) record = std::make_shared<T>();
  return *record;
}

}  // namespace fracture
