#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>
#include <variant>

class PlistDict;
class PlistArray;
// Dictionaries and arrays are shared objects: a tree holds them by reference.
using PlistDictRef = std::shared_ptr<PlistDict>;
using PlistArrayRef = std::shared_ptr<PlistArray>;

struct PlistColor
{
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const PlistColor &) const = default;
};

// A file location; its saved form is the absolute path in UTF-8.
struct PlistFileLocation
{
    QString path;
    bool operator==(const PlistFileLocation &) const = default;
};

// One value of a property-list tree: no value, integer, real, date, text, dictionary, array, byte
// block, file location, Boolean or colour.
class PlistValue
{
public:
    enum class Kind {
        None,
        Integer,
        Real,
        Date,
        Text,
        Dictionary,
        Array,
        Data,
        FileLocation,
        Boolean,
        Color
    };
    // The numbers by which the writer and the preferences store tell kinds apart.
    enum KindCode {
        NoValueCode = 0,
        IntegerCode = 2,
        RealCode = 5,
        DateCode = 7,
        TextCode = 8,
        ObjectCode = 9, // dictionary, array, byte block, file location
        BooleanCode = 11,
        ColorCode = 16
    };

    PlistValue() = default;
    PlistValue(int value) : m_value(std::in_place_type<qint32>, value) {}
    PlistValue(double value) : m_value(std::in_place_type<double>, value) {}
    PlistValue(bool value) : m_value(std::in_place_type<bool>, value) {}
    PlistValue(const QString &text) : m_value(std::in_place_type<QString>, text) {}
    PlistValue(const char *utf8) : m_value(std::in_place_type<QString>, QString::fromUtf8(utf8)) {}
    PlistValue(const QDateTime &date) : m_value(std::in_place_type<QDateTime>, date) {}
    PlistValue(const QByteArray &bytes) : m_value(std::in_place_type<QByteArray>, bytes) {}
    // A null dictionary or array gives no value.
    PlistValue(const PlistDictRef &dict);
    PlistValue(const PlistArrayRef &array);
    PlistValue(const PlistColor &color) : m_value(std::in_place_type<PlistColor>, color) {}
    PlistValue(const PlistFileLocation &location) : m_value(std::in_place_type<PlistFileLocation>, location)
    {}

    Kind kind() const { return Kind(m_value.index()); }
    int kindCode() const;
    bool isNone() const { return kind() == Kind::None; }

    // Conversions; a value of another kind gives the stated fallback.
    // Integer: reals truncated and clamped, texts by their leading number, Booleans 1 or 0, else 0.
    qint32 toInteger() const;
    // Real: integers and texts converted, Booleans 1 or 0, else 0.
    double toReal() const;
    // Text: integers in decimal, reals as written to a file, Booleans "True" or "False", else empty.
    QString toText() const;
    // Boolean: integers and reals when not 0, texts "true" (any case) or a non-zero number, else false.
    bool toBool() const;
    QDateTime toDate() const;
    QByteArray toData() const;
    PlistDictRef toDict() const;
    PlistArrayRef toArray() const;
    PlistColor toColor() const;
    PlistFileLocation toFileLocation() const;
    // The text held, without a copy; null for a value of another kind.
    const QString *textIf() const { return std::get_if<QString>(&m_value); }

    // Deep comparison of the trees; shared containers are compared by content.
    bool operator==(const PlistValue &other) const;

    // The same shared container, not merely equal content.
    bool isSameObject(const PlistValue &other) const;

private:
    std::variant<std::monostate, qint32, double, QDateTime, QString, PlistDictRef, PlistArrayRef, QByteArray,
                 PlistFileLocation, bool, PlistColor>
        m_value;
};
