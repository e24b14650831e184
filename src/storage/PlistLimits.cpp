#include "storage/PlistLimits.h"

namespace PlistLimits {

namespace {

struct ValueElement
{
    const char *name;
    qsizetype characters;
    const char *what; // for the reason
};

const ValueElement valueElements[] = {
    {"key", keyCharacters, "a key"},
    {"string", textCharacters, "a text"},
    {"data", textCharacters, "a data block"},
    {"file", textCharacters, "a file location"},
    {"integer", numberCharacters, "an integer"},
    {"real", numberCharacters, "a real number"},
    {"date", numberCharacters, "a date"},
    {"color", numberCharacters, "a colour"},
};

const ValueElement *find(QStringView element)
{
    for (const ValueElement &value : valueElements)
        if (element.compare(QLatin1String(value.name), Qt::CaseInsensitive) == 0)
            return &value;
    return nullptr;
}

QString reason(const char *what, qsizetype characters)
{
    return QStringLiteral("holds %1 of more than %2 characters").arg(QLatin1String(what)).arg(characters);
}

} // namespace

qsizetype valueCharacters(QStringView element)
{
    const ValueElement *value = find(element);
    return value ? value->characters : -1;
}

QString valueReason(QStringView element)
{
    const ValueElement *value = find(element);
    return value ? reason(value->what, value->characters) : QString();
}

QString pieceReason(Piece piece)
{
    switch (piece) {
    case Piece::Text:
        return reason("a text", pieceCharacters);
    case Piece::Comment:
        return reason("a comment", pieceCharacters);
    case Piece::Name:
        return reason("a name", nameCharacters);
    case Piece::AttributeValue:
        return reason("an attribute value", pieceCharacters);
    case Piece::ProcessingInstruction:
        return reason("a processing instruction", pieceCharacters);
    case Piece::DocumentType:
        return reason("a document type", pieceCharacters);
    }
    return QString();
}

QString textReason(QStringView element)
{
    const QString value = valueReason(element);
    return value.isEmpty() ? pieceReason(Piece::Text) : value;
}

} // namespace PlistLimits
