#pragma once

#include <QString>
#include <vector>

// The lines of one word-list text grouped by length, so that a search pattern only looks at the lines
// that have its length. Line ends are CR, LF and CR LF, as in the compiled search pattern.
//
// The index keeps a shallow copy of its text: while it lives the text's buffer cannot change in place
// (any change detaches), so an index whose copy shares the caller's buffer describes that text exactly.
class LineIndex
{
public:
    // Lines longer than this are left out; longer patterns are searched without the index.
    static constexpr int maxLength = 64;

    explicit LineIndex(const QString &text);

    // Whether this index was built from exactly this text (the same buffer, not merely equal).
    bool describes(const QString &text) const;
    // False when the text holds surrogates: a character is then not one code unit and the index
    // cannot count lengths as the pattern engine does.
    bool usable() const { return m_usable; }

    const QString &text() const { return m_text; }
    // Whether the index holds the last reference to its text: no caller can present that text again.
    bool orphaned() const { return m_text.isDetached(); }
    // Start offsets of the lines of a length (1 to maxLength), in text order.
    const std::vector<quint32> &linesOfLength(int length) const;
    // One line put in or taken out at an offset of the text (with the one line end after it), so that
    // the index follows an edit of one word without being built again. releaseText() lets go of the
    // text first, so that the edit changes the caller's buffer in place; the edit then hands the
    // changed text back.
    void releaseText() { m_text = QString(); }
    void lineInserted(const QString &text, qsizetype at, qsizetype length);
    void lineRemoved(const QString &text, qsizetype at, qsizetype length);
    // Readies the index's memory for the changes those make.
    void prepareEdits();

    // Bytes the index holds beside its shared text.
    qsizetype memoryUsed() const;

private:
    // Moves the starts of the lines after the offset by the change in length.
    void shiftAfter(qsizetype at, qsizetype by);

    QString m_text;
    bool m_usable = true;
    std::vector<std::vector<quint32>> m_byLength;
};
