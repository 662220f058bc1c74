#pragma once

#include <list>
#include <vector>

class Tedge;

// Small operations on lists of works that the callers own; no work is made or deleted.

// The present works that are neither milestones, dummies nor auxiliary works, in order.
void CollectRealWorks(const std::vector<Tedge *> &works, std::vector<Tedge *> &out);
// Order numbers 1, 2, 3 ... in list order.
void NumberWorksInOrder(const std::list<Tedge *> &works);
// Ascending order numbers; equal numbers keep their input order.
std::vector<Tedge *> SortWorksByOrderNo(const std::vector<Tedge *> &works);
// Every work of the second list is in the first.
bool ContainsAllWorks(const std::list<Tedge *> &first, const std::list<Tedge *> &second);
// The works sharing the first work's container (none: the works without one); returns
// that container. An empty list gives nothing and null.
Tedge *SelectWorksOfSameContainer(const std::list<Tedge *> &works, std::list<Tedge *> &out);
// The same by the owner work of a sub-plan (none: the works of the main plan).
Tedge *SelectWorksOfSameOwner(const std::list<Tedge *> &works, std::list<Tedge *> &out);
// Moves the group's works to just after the anchor, in group order; to the end when
// the anchor is not in the order list once the group has left it.
void PlaceWorksAfter(std::list<Tedge *> &order, const Tedge *anchor, const std::list<Tedge *> &group);
void AddWorkOnce(std::vector<Tedge *> &selection, Tedge *work);
