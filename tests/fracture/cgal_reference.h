// CGAL's constrained Delaunay triangulation of polygons with holes, as the reference of the
// constrained triangulator's tests (the faces inside the domain, by nesting level).
#pragma once

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <array>
#include <list>
#include <set>
#include <utility>
#include <vector>

namespace cgal_reference {

// The level counts the constrained edges crossed on the way in from outside: 0 is outside, 1
// inside an outline, 2 in a hole, 3 in an island within it. The unvisited mark -1 is not in the
// domain either, as -1 % 2 is -1 in C++.
struct FaceInfo {
  int nestingLevel = -1;
  bool inDomain() const { return nestingLevel % 2 == 1; }
};

using K = CGAL::Exact_predicates_inexact_constructions_kernel;
using Vb = CGAL::Triangulation_vertex_base_with_info_2<int, K>;
using Fbb = CGAL::Triangulation_face_base_with_info_2<FaceInfo, K>;
using Fb = CGAL::Constrained_triangulation_face_base_2<K, Fbb>;
using TDS = CGAL::Triangulation_data_structure_2<Vb, Fb>;
using CDT = CGAL::Constrained_Delaunay_triangulation_2<K, TDS, CGAL::Exact_predicates_tag>;

// Floods the region around start across unconstrained edges and gives its faces the level index.
// Constrained edges with an unvisited far side go to border, stored from the near side so that
// MarkDomains can read the level there.
inline void MarkDomain(CDT& ct, CDT::Face_handle start, int index, std::list<CDT::Edge>& border) {
  if (start->info().nestingLevel != -1) return;
  std::list<CDT::Face_handle> queue;
  queue.push_back(start);
  while (!queue.empty()) {
    CDT::Face_handle fh = queue.front();
    queue.pop_front();
    // Two neighbours can queue the same face before it is visited; the second entry is skipped
    // here.
    if (fh->info().nestingLevel == -1) {
      fh->info().nestingLevel = index;
      for (int i = 0; i < 3; i++) {
        CDT::Edge e(fh, i);
        CDT::Face_handle n = fh->neighbor(i);
        if (n->info().nestingLevel == -1) {
          if (ct.is_constrained(e)) {
            border.push_back(e);
          } else {
            queue.push_back(n);
          }
        }
      }
    }
  }
}

inline void MarkDomains(CDT& cdt) {
  for (CDT::Face_handle f : cdt.all_face_handles()) f->info().nestingLevel = -1;
  std::list<CDT::Edge> border;
  // The infinite face always lies outside, which anchors level 0.
  MarkDomain(cdt, cdt.infinite_face(), 0, border);
  while (!border.empty()) {
    CDT::Edge e = border.front();
    border.pop_front();
    CDT::Face_handle n = e.first->neighbor(e.second);
    // The far side may have been reached through another edge since this one was stored. Taking
    // edges from the front finishes lower levels first, so each region gets its smallest number of
    // crossings.
    if (n->info().nestingLevel == -1) MarkDomain(cdt, n, e.first->info().nestingLevel + 1, border);
  }
}

// Sorted index triples of the triangles inside the polygons bounded by the given edges.
inline std::set<std::array<int, 3>> DomainTriangles(const std::vector<std::pair<double, double>>& points,
                                                    const std::vector<std::pair<int, int>>& edges) {
  CDT cdt;
  std::vector<CDT::Vertex_handle> handles;
  handles.reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    // Inserting a point that is already there returns the existing vertex, whose index is then
    // overwritten by the later one.
    auto h = cdt.insert(CDT::Point(points[i].first, points[i].second));
    h->info() = static_cast<int>(i);
    handles.push_back(h);
  }
  for (auto [a, b] : edges) {
    // An edge joining a point to itself has no direction and cannot be a constraint.
    if (a != b) cdt.insert_constraint(handles[static_cast<size_t>(a)], handles[static_cast<size_t>(b)]);
  }
  MarkDomains(cdt);
  std::set<std::array<int, 3>> out;
  for (CDT::Face_handle f : cdt.finite_face_handles()) {
    if (!f->info().inDomain()) continue;
    std::array<int, 3> t = {f->vertex(0)->info(), f->vertex(1)->info(), f->vertex(2)->info()};
    // Sorting removes the starting corner and the winding, so equal triangles compare equal.
    std::sort(t.begin(), t.end());
    out.insert(t);
  }
  return out;
}

}  // namespace cgal_reference
