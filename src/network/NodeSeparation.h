#pragma once

#include <vector>

class Tpertgra;
class Tvertex;

// Moves each node that collides with an earlier node of the order (the topological
// order by sequence) to one node spacing on that node's right, as the logic network
// view places its nodes.
void SeparateCollidingNodes(const std::vector<Tvertex *> &order, const Tpertgra &document);
