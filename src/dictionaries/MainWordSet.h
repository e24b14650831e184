#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>

// The lines of a word-list text as a case-folded hash set, so that a word is found in one lookup.
// Lines already in folded form are kept as views into the text; the few others as folded copies.
//
// The set keeps a shallow copy of its text: while it lives the text's buffer cannot change in place,
// so a set whose copy shares the caller's buffer describes that text exactly.
class MainWordSet
{
public:
    explicit MainWordSet(const QString &text);

    // Whether a line of the text equals the word, letter case ignored, every character literal.
    bool contains(QStringView word) const;
    // Whether this set was built from exactly this text (the same buffer, not merely equal).
    bool describes(const QString &text) const;

    // The set of a text: the one kept from the last call while the text is unchanged, else a new one.
    static std::shared_ptr<const MainWordSet> of(const QString &text);

private:
    QString m_text;
    QStringList m_folded;
    QSet<QStringView> m_lines;
};
