#include "framework/KeptGlyphs.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace KeptGlyphs {

namespace {

// Only the paragraphs a change reaches can have changed their length; the document reports the change
// before it lays them out.
void keepFrom(QTextDocument *document, int position, int added)
{
    for (QTextBlock block = document->findBlock(position);
         block.isValid() && block.position() <= position + added; block = block.next())
        block.layout()->setCacheEnabled(block.length() > keptFrom);
}

} // namespace

void keepIn(QTextDocument *document)
{
    keepFrom(document, 0, document->characterCount());
    QObject::connect(document, &QTextDocument::contentsChange, document,
                     [document](int position, int, int added) { keepFrom(document, position, added); });
}

} // namespace KeptGlyphs
