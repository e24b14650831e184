#pragma once
// Shared by the printing benchmarks: what a PDF file shows, read with poppler's tools, to check that two
// sides of a comparison printed the same pages.

#include "BenchSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>

namespace bench {

// Whether pdfinfo, pdftoppm and pdftotext are installed; says which is missing when one is not.
inline bool hasPdfTools()
{
    for (const char *tool : {"pdfinfo", "pdftoppm", "pdftotext"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            std::printf("MISSING: %s (poppler-utils) is needed to compare the pages\n", tool);
            return false;
        }
    return true;
}

// The output of a tool, or nothing when it failed or took more than a minute.
inline std::optional<QByteArray> toolOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

// The number of pages of a PDF file; 0 when pdfinfo failed.
inline int pageCount(const QString &pdf)
{
    const std::optional<QByteArray> info = toolOutput(QStringLiteral("pdfinfo"), {pdf});
    if (!info)
        return 0;
    for (const QByteArray &line : info->split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return 0;
}

// Pages of a PDF file as pixels at 100 dots per inch and their text, one entry each; empty when a tool
// failed.
inline QList<QByteArray> pagesOf(const QString &pdf, const QList<int> &sample)
{
    const QString prefix = pdf + QStringLiteral(".page");
    const QFileInfo info(prefix);
    QDir folder = info.dir();
    QList<QByteArray> pages;
    for (const int page : sample) {
        const QStringList range{QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                QString::number(page)};
        if (!toolOutput(QStringLiteral("pdftoppm"),
                        range + QStringList{QStringLiteral("-r"), QStringLiteral("100"), pdf, prefix}))
            return {};
        const std::optional<QByteArray> text =
            toolOutput(QStringLiteral("pdftotext"), range + QStringList{pdf, QStringLiteral("-")});
        const QStringList names =
            folder.entryList({info.fileName() + QStringLiteral("-*.ppm")}, QDir::Files, QDir::Name);
        if (!text || names.size() != 1)
            return {};
        pages.append(fileBytes(folder.filePath(names.first())) + *text);
        folder.remove(names.first());
    }
    return pages;
}

// The text of the pages of a PDF file (pdftotext), one entry each; empty when the tool failed.
inline QList<QByteArray> textOf(const QString &pdf, const QList<int> &sample)
{
    QList<QByteArray> pages;
    for (const int page : sample) {
        const std::optional<QByteArray> text = toolOutput(
            QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                          QString::number(page), pdf, QStringLiteral("-")});
        if (!text)
            return {};
        pages.append(*text);
    }
    return pages;
}

} // namespace bench
