#pragma once

#include <QString>

namespace Globals {

// A phrase placed in the grid as one word. The three fields have fixed widths in bytes (UTF-8);
// a longer text is cut at the last whole character that fits, a text that fits reads back unchanged.
struct in_wrd_lens
{
    static constexpr int wordWidth = 40;
    static constexpr int lengthWidth = 12;
    static constexpr int fullWordWidth = 40;

    // The phrase's letters run together, as they stand in the grid.
    QString word() const { return m_word; }
    void set_word(const QString &text);
    // The enumeration, such as 3,4.
    QString length() const { return m_length; }
    void set_length(const QString &text);
    // The phrase as typed, with its spaces.
    QString full_word() const { return m_fullWord; }
    void set_full_word(const QString &text);

    bool operator==(const in_wrd_lens &) const = default;

    // The longest start of text whose UTF-8 form holds at most width bytes.
    static QString cutToWidth(const QString &text, int width);

private:
    QString m_word;
    QString m_length;
    QString m_fullWord;
};

} // namespace Globals
