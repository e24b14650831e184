#pragma once

#include <QByteArray>
#include <QList>

// Property-list files for tests to read or to compare with what the writer made, around the given
// content of the top-level dictionary.
namespace PlistFiles {

// The XML declaration line with its line feed.
QByteArray declaration();

// The document-type line of a property list with its line feed.
QByteArray docType();

// A whole file as the program writes it: declaration, document type, and the plist and dict tags each
// on a line of their own around the entries, which bring their own line ends.
QByteArray written(const QByteArray &entries);

// written() of the lines, each ended by a line feed.
QByteArray writtenLines(const QList<QByteArray> &lines);

// A file as another tool or a hand writes it: written() without the document type.
QByteArray withoutDocType(const QByteArray &entries);

// A file all on one line after the declaration, without the document type.
QByteArray oneLine(const QByteArray &entries);

} // namespace PlistFiles
