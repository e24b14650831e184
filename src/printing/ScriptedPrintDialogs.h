#pragma once

#include "printing/PrintDialogs.h"

#include <QPageLayout>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <optional>

// Print dialogs for tests: records each dialog shown ("page setup", "print") and answers from a queue
// (empty: cancelled). An accepted page setup puts the next queued layout into the printer, when one is
// queued; an accepted print dialog sends the job to the PDF file named by pdfFile, with the range set.
class ScriptedPrintDialogs : public PrintDialogs
{
public:
    QStringList shown;
    QQueue<bool> answers;
    QQueue<QPageLayout> layouts;
    QString pdfFile;
    // The page layout the printer held when each dialog opened.
    QList<QPageLayout> layoutsSeen;
    // The number of pages each print dialog offered.
    QList<int> pageCounts;
    // The page range an accepted print dialog chooses, from and to; none: every page.
    std::optional<std::pair<int, int>> range;

    bool pageSetup(QWidget *window, QPrinter &printer) override;
    bool print(QPrinter &printer, int pageCount) override;

    // Installs a new scripted service and returns it (owned by PrintDialogs).
    static ScriptedPrintDialogs *install();
};
