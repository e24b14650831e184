/*
 * Compares and converts the values of a property-list tree. A value holds one variant alternative,
 * and kind() is that alternative's index, so the order of Kind must match the variant's type order
 * for the std::get calls here to pick the right alternative. The to… conversions turn scalars into
 * one another through PlistNumbers and give an empty fallback for any other kind. Equality walks
 * two trees together and carries one set of container pairs already entered, so trees that hold
 * themselves still finish. isSameObject compares container identity only.
 */
#include "storage/PlistValue.h"

#include "storage/PlistArray.h"
#include "storage/PlistDict.h"
#include "storage/PlistNumbers.h"

#include <QSet>
#include <cmath>

namespace {

using Visited = QSet<QPair<const void *, const void *>>;

bool equalValues(const PlistValue &a, const PlistValue &b, Visited &visited);

bool equalDicts(const PlistDict &a, const PlistDict &b, Visited &visited)
{
    if (a.count() != b.count())
        return false;
    // Entries are matched by position, not looked up by key, so two dictionaries are equal only
    // when keyAt gives the same keys in the same order.
    for (qsizetype i = 0; i < a.count(); ++i) {
        if (a.keyAt(i) != b.keyAt(i) || !equalValues(a.valueAt(i), b.valueAt(i), visited))
            return false;
    }
    return true;
}

bool equalArrays(const PlistArray &a, const PlistArray &b, Visited &visited)
{
    if (a.count() != b.count())
        return false;
    for (qsizetype i = 0; i < a.count(); ++i) {
        if (!equalValues(a.at(i), b.at(i), visited))
            return false;
    }
    return true;
}

bool equalValues(const PlistValue &a, const PlistValue &b, Visited &visited)
{
    // Values of different kinds are unequal even when they convert to each other: integer 1 and
    // real 1.0 differ.
    if (a.kind() != b.kind())
        return false;
    switch (a.kind()) {
    case PlistValue::Kind::None:
        return true;
    case PlistValue::Kind::Integer:
        return a.toInteger() == b.toInteger();
    case PlistValue::Kind::Real: {
        const double x = a.toReal();
        const double y = b.toReal();
        // NaN never equals itself under ==, so two NaNs are taken as equal here; 0.0 and -0.0 are
        // equal by ==.
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    case PlistValue::Kind::Date:
        return a.toDate() == b.toDate();
    case PlistValue::Kind::Text:
        return a.toText() == b.toText();
    case PlistValue::Kind::Dictionary:
    case PlistValue::Kind::Array: {
        // The constructors turn a null reference into no value, so toDict and toArray never give
        // null for these kinds.
        const void *left = a.kind() == PlistValue::Kind::Dictionary
                               ? static_cast<const void *>(a.toDict().get())
                               : static_cast<const void *>(a.toArray().get());
        const void *right = b.kind() == PlistValue::Kind::Dictionary
                                ? static_cast<const void *>(b.toDict().get())
                                : static_cast<const void *>(b.toArray().get());
        if (left == right)
            return true;
        // A pair already being compared is assumed equal, so trees that contain themselves compare.
        const QPair<const void *, const void *> pair(left, right);
        if (visited.contains(pair))
            return true;
        // A pair is never removed. Any false returns straight to the top, so a pair met again in
        // the same walk is either still in progress or already found equal.
        visited.insert(pair);
        return a.kind() == PlistValue::Kind::Dictionary ? equalDicts(*a.toDict(), *b.toDict(), visited)
                                                        : equalArrays(*a.toArray(), *b.toArray(), visited);
    }
    case PlistValue::Kind::Data:
        return a.toData() == b.toData();
    case PlistValue::Kind::FileLocation:
        return a.toFileLocation() == b.toFileLocation();
    case PlistValue::Kind::Boolean:
        return a.toBool() == b.toBool();
    case PlistValue::Kind::Color:
        return a.toColor() == b.toColor();
    }
    return false;
}

} // namespace

PlistValue::PlistValue(const PlistDictRef &dict)
{
    if (dict)
        m_value.emplace<PlistDictRef>(dict);
}

PlistValue::PlistValue(const PlistArrayRef &array)
{
    if (array)
        m_value.emplace<PlistArrayRef>(array);
}

// Dictionaries, arrays, byte blocks and file locations share ObjectCode, so an equal code does not
// mean an equal kind; only kind() tells them apart.
int PlistValue::kindCode() const
{
    switch (kind()) {
    case Kind::None:
        return NoValueCode;
    case Kind::Integer:
        return IntegerCode;
    case Kind::Real:
        return RealCode;
    case Kind::Date:
        return DateCode;
    case Kind::Text:
        return TextCode;
    case Kind::Dictionary:
    case Kind::Array:
    case Kind::Data:
    case Kind::FileLocation:
        return ObjectCode;
    case Kind::Boolean:
        return BooleanCode;
    case Kind::Color:
        return ColorCode;
    }
    return NoValueCode;
}

// Real 3.9 gives 3 and real 1e10 is clamped to the top of the 32-bit range. Text " 42abc" gives 42
// and text "abc" gives 0.
qint32 PlistValue::toInteger() const
{
    switch (kind()) {
    case Kind::Integer:
        return std::get<qint32>(m_value);
    case Kind::Real:
        return PlistNumbers::toInt32(std::get<double>(m_value));
    case Kind::Text:
        return PlistNumbers::toInt32(PlistNumbers::leadingNumber(std::get<QString>(m_value)));
    case Kind::Boolean:
        return std::get<bool>(m_value) ? 1 : 0;
    default:
        return 0;
    }
}

// Text goes through realNumber, so "inf" and "nan" give an infinity and NaN here, where
// toInteger's leadingNumber reads them as 0.
double PlistValue::toReal() const
{
    switch (kind()) {
    case Kind::Integer:
        return std::get<qint32>(m_value);
    case Kind::Real:
        return std::get<double>(m_value);
    case Kind::Text:
        return PlistNumbers::realNumber(std::get<QString>(m_value));
    case Kind::Boolean:
        return std::get<bool>(m_value) ? 1.0 : 0.0;
    default:
        return 0.0;
    }
}

// Real 0.25 gives ".25" and 3.0 gives "3.0", the same text the writer puts into a real element.
QString PlistValue::toText() const
{
    switch (kind()) {
    case Kind::Integer:
        return PlistNumbers::formatInteger(std::get<qint32>(m_value));
    case Kind::Real:
        return PlistNumbers::formatReal(std::get<double>(m_value));
    case Kind::Text:
        return std::get<QString>(m_value);
    case Kind::Boolean:
        return std::get<bool>(m_value) ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return QString();
    }
}

// Text " TRUE " is true by the trimmed compare and "0.5" by its leading number; "false", "0" and
// "yes" are false.
bool PlistValue::toBool() const
{
    switch (kind()) {
    case Kind::Integer:
        return std::get<qint32>(m_value) != 0;
    case Kind::Real:
        return std::get<double>(m_value) != 0.0;
    case Kind::Text: {
        const QString &text = std::get<QString>(m_value);
        return text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
               PlistNumbers::leadingNumber(text) != 0.0;
    }
    case Kind::Boolean:
        return std::get<bool>(m_value);
    default:
        return false;
    }
}

// The kinds below have no conversion. Only a value of exactly that kind gives its content; any
// other gives a default object: an invalid date, empty bytes, a null reference.
QDateTime PlistValue::toDate() const
{
    return kind() == Kind::Date ? std::get<QDateTime>(m_value) : QDateTime();
}

QByteArray PlistValue::toData() const
{
    return kind() == Kind::Data ? std::get<QByteArray>(m_value) : QByteArray();
}

PlistDictRef PlistValue::toDict() const
{
    return kind() == Kind::Dictionary ? std::get<PlistDictRef>(m_value) : PlistDictRef();
}

PlistArrayRef PlistValue::toArray() const
{
    return kind() == Kind::Array ? std::get<PlistArrayRef>(m_value) : PlistArrayRef();
}

PlistColor PlistValue::toColor() const
{
    return kind() == Kind::Color ? std::get<PlistColor>(m_value) : PlistColor();
}

PlistFileLocation PlistValue::toFileLocation() const
{
    return kind() == Kind::FileLocation ? std::get<PlistFileLocation>(m_value) : PlistFileLocation();
}

// Each comparison starts with an empty visited set, so no state carries over between calls.
bool PlistValue::operator==(const PlistValue &other) const
{
    Visited visited;
    return equalValues(*this, other, visited);
}

// Only containers can be the same object: two equal integers, or two values with no value, give
// false.
bool PlistValue::isSameObject(const PlistValue &other) const
{
    if (kind() != other.kind())
        return false;
    if (kind() == Kind::Dictionary)
        return toDict() == other.toDict();
    if (kind() == Kind::Array)
        return toArray() == other.toArray();
    return false;
}
