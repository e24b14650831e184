/*
 * Builds a case-folded hash set of a word-list text's lines and answers whether a word is among
 * them with one lookup. The constructor walks the lines once: a line already in folded form goes
 * in as a view into the set's own copy of the text, and any other line is folded into a copy kept
 * in m_folded, which the set then views. of() keeps the set it built last and hands it out again
 * while the caller passes the same buffer, so repeated lookups against an unchanged text build
 * nothing.
 */
#include "dictionaries/MainWordSet.h"
#include "dictionaries/WordListLines.h"

namespace {

// Whether folding leaves the text as it is: ASCII without capitals.
bool folded(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || (u >= u'A' && u <= u'Z'))
            return false;
    }
    return true;
}

} // namespace

MainWordSet::MainWordSet(const QString &text) : m_text(text)
{
    const QStringView all(m_text);
    const qsizetype size = all.size();
    m_lines.reserve(size / 8 + 1);
    WordListLines::forEach(all, [this, &all](qsizetype start, qsizetype length, bool) {
        const QStringView line = all.sliced(start, length);
        if (folded(line)) {
            m_lines.insert(line);
        } else {
            m_folded.append(line.toString().toCaseFolded());
            m_lines.insert(QStringView(m_folded.constLast()));
        }
        return true;
    });
}

bool MainWordSet::contains(QStringView word) const
{
    if (folded(word))
        return m_lines.contains(word);
    // Folding first on both sides makes the lookup ignore letter case, e.g. "Paris" and "PARIS"
    // both become "paris".
    const QString key = word.toString().toCaseFolded();
    return m_lines.contains(QStringView(key));
}

bool MainWordSet::describes(const QString &text) const
{
    return text.constData() == m_text.constData() && text.size() == m_text.size();
}

std::shared_ptr<const MainWordSet> MainWordSet::of(const QString &text)
{
    static std::shared_ptr<const MainWordSet> kept;
    // A text equal in content but held in another buffer, or the same buffer at another size,
    // builds a new set and drops the old one.
    if (!kept || !kept->describes(text))
        kept = std::make_shared<const MainWordSet>(text);
    return kept;
}
