#pragma once

class QAccessibleInterface;
class QObject;

// A library's accessible interfaces built without run-time type information (but in the sanitizer
// build), as Qt WebEngine builds those of a web page: a node that the library makes with an object of its own
// under `parent`, registers in Qt's cache itself and deletes itself, through the cache.
namespace WithoutTypeInformation {

// The node, named "Page"; its parent is the interface Qt keeps for `parent`.
QAccessibleInterface *makeNode(QObject *parent);
void deleteNode(QAccessibleInterface *node);
// How many nodes are alive.
int nodesAlive();

} // namespace WithoutTypeInformation
