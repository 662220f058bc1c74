#pragma once

class Tedge;
class Tpertgra;
class Tvertex;

// The node-time steps the work setters need. They are free functions for now because
// the node class does not declare them yet; they belong to the node's time operations.

// The incoming work with the latest finish; the earlier work of the list wins a tie.
// None for a node without incoming works.
Tedge *GetLatestInEdge(const Tvertex &vertex);
// The node takes the finish of its latest incoming work; without one it keeps its time.
void UpdateTimeFromInEdges(Tvertex &vertex);
// Every outgoing work is started at the node's date through the checked start setter;
// a refusal leaves that work as it was and is not reported.
void StartOutEdgesAtNodeDate(Tvertex &vertex, Tpertgra &document);
