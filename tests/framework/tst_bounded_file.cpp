// The bounded reader: regular files up to a limit; devices, FIFOs, folders and oversized files are
// refused at once, without blocking and without reading them.
#include "framework/BoundedFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>

// Registers Limit with the meta-type system so that writersRefusalsGiveTheSize_data can hold it in
// a test column and QFETCH can read it back out.
Q_DECLARE_METATYPE(BoundedFile::Limit)

class TestBoundedFile : public QObject
{
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void readsInPieces_data();
    void readsInPieces();
    void reasons();
    void writersRefusalsGiveTheSize_data();
    void writersRefusalsGiveTheSize();
};

void TestBoundedFile::reads_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("limit");
    // The failure is kept as an int, so expected and actual values compare as plain numbers and a
    // mismatch prints as one.
    QTest::addColumn<int>("failure");
    QTest::addColumn<QByteArray>("bytes");

    // The bytes default to none, so every refused row also checks that nothing was read.
    const auto row = [](const char *name, const char *kind, qint64 limit, BoundedFile::Failure failure,
                        const QByteArray &bytes = {}) {
        QTest::newRow(name) << QString::fromLatin1(kind) << limit << int(failure) << bytes;
    };
    // "hello\rworld" is 11 bytes, the carriage return counting as one and kept as it is. With a
    // limit of 11 the file still passes, so the limit is inclusive; with 10 it is refused as
    // TooLarge.
    row("small file", "file", 16, BoundedFile::Failure::None, "hello\rworld");
    row("exactly the limit", "file", 11, BoundedFile::Failure::None, "hello\rworld");
    row("one byte over", "file", 10, BoundedFile::Failure::TooLarge);
    row("empty file", "empty", 16, BoundedFile::Failure::None);
    row("missing", "missing", 16, BoundedFile::Failure::NotFound);
    // A path that goes on below a regular file cannot exist, and it is reported as NotFound just
    // as a missing file is.
    row("below a file", "below-file", 16, BoundedFile::Failure::NotFound);
    row("folder", "folder", 16, BoundedFile::Failure::NotRegular);
    row("fifo", "fifo", 16, BoundedFile::Failure::NotRegular);
    // The link is followed and its target decides. /dev/zero is a device, so it is refused as
    // NotRegular even with a limit of 1 << 20, which is 1,048,576 bytes, while a link to a regular
    // file reads the target's bytes.
    row("link to /dev/zero", "zero", 1 << 20, BoundedFile::Failure::NotRegular);
    row("link to a file", "link", 16, BoundedFile::Failure::None, "hello\rworld");
    row("unreadable", "unreadable", 16, BoundedFile::Failure::NotReadable);
    row("empty path", "empty-path", 16, BoundedFile::Failure::NotFound);
}

void TestBoundedFile::reads()
{
    QFETCH(QString, kind);
    QFETCH(qint64, limit);
    QFETCH(int, failure);
    QFETCH(QByteArray, bytes);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Every case starts from the same file written in a fresh temporary folder; the cases below
    // only change the path that is read or the kind of thing it names.
    const QString file = dir.filePath(QStringLiteral("file.txt"));
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // For "empty" the file is created but left with zero bytes, which reads as success with an
        // empty result.
        if (kind != QLatin1String("empty"))
            out.write("hello\rworld");
    }
    QString path = file;
    if (kind == QLatin1String("missing"))
        path = dir.filePath(QStringLiteral("none"));
    else if (kind == QLatin1String("below-file"))
        path = file + QStringLiteral("/inner");
    else if (kind == QLatin1String("folder"))
        path = dir.path();
    else if (kind == QLatin1String("empty-path"))
        path.clear();
    else if (kind == QLatin1String("fifo")) {
        path = dir.filePath(QStringLiteral("pipe"));
        // No writer ever opens this FIFO, so this case only shows the refusal if the reader
        // rejects it without waiting on it.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("zero") || kind == QLatin1String("link")) {
        path = dir.filePath(QStringLiteral("link"));
        // "zero" points the new link at the device and "link" at the test file, so both rows read
        // through the same link path.
        QVERIFY(QFile::link(kind == QLatin1String("zero") ? QStringLiteral("/dev/zero") : file, path));
    } else if (kind == QLatin1String("unreadable")) {
        // Only the owner's write permission is left, so an ordinary open for reading fails with
        // EACCES.
        QVERIFY(QFile::setPermissions(file, QFileDevice::WriteOwner));
        // Root reads every file: the open fails for it as the permissions make it fail for others.
        if (QFileInfo(file).isReadable())
            BoundedFile::setFailure([file](const QString &read) { return read == file ? EACCES : 0; });
    }

    // Both readers get the same path and limit, so their results can be compared field by field.
    const BoundedFile::Result result = BoundedFile::read(path, limit);
    QByteArray pieces;
    const BoundedFile::Result inPieces =
        BoundedFile::readPieces(path, limit, [&pieces](QByteArrayView piece) {
            pieces += piece;
            return true;
        });
    // The hook is cleared before the first check because a failing QCOMPARE returns from the
    // function, which would otherwise leave the injected failure in place for the rows that
    // follow.
    BoundedFile::setFailure(nullptr);
    QCOMPARE(int(result.failure), failure);
    // ok() must agree with the failure: true exactly when the failure is None.
    QCOMPARE(result.ok(), failure == int(BoundedFile::Failure::None));
    QCOMPARE(result.bytes, bytes);
    // Read in pieces, the same files are refused alike, and the pieces are the bytes.
    QCOMPARE(int(inPieces.failure), failure);
    // The errno behind a refusal is the same whichever way the file is read.
    QCOMPARE(inPieces.error, result.error);
    QCOMPARE(pieces, bytes);
}

void TestBoundedFile::readsInPieces_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("stopAfter"); // pieces taken before reading stops; 0: all
    // Sizes of one byte, just below, at and just above 65,536 bytes, and one spanning several such
    // blocks, each read whole and each stopped after its first piece.
    for (const int size : {1, 65535, 65536, 65537, 300001}) {
        QTest::addRow("%d bytes", size) << size << 0;
        QTest::addRow("%d bytes, stopped at the first piece", size) << size << 1;
    }
    QTest::newRow("stopped at the second piece") << 300001 << 2;
}

// The pieces of a file larger than one piece come in order and make up the file; reading stops when the
// taker says so.
void TestBoundedFile::readsInPieces()
{
    QFETCH(int, size);
    QFETCH(int, stopAfter);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file"));
    QByteArray bytes(size, Qt::Uninitialized);
    // The pattern steps by 7 modulo 26 and shifts one letter in every other 65,536-byte block, so
    // a block that was repeated or misplaced would not compare equal. Byte 0 is 'a', byte 1 'h',
    // and byte 65,536 is 'a' + 8 + 1 = 'j'.
    for (int i = 0; i < size; ++i)
        bytes[i] = char('a' + i * 7 % 26 + (i / 65536) % 2);
    {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(bytes), qint64(size));
    }
    QByteArray taken;
    int pieces = 0;
    // The limit equals the file size, so the whole file is allowed.
    const BoundedFile::Result result = BoundedFile::readPieces(path, size, [&](QByteArrayView piece) {
        taken += piece;
        // pieces counts from 1, so with stopAfter 0 the taker never returns false and takes every
        // piece. Otherwise it returns false on piece number stopAfter.
        return ++pieces != stopAfter;
    });
    QVERIFY(result.ok());
    // Read in pieces, the bytes go only to the taker, and the result's own buffer stays empty.
    QVERIFY(result.bytes.isEmpty());
    if (stopAfter == 0)
        QCOMPARE(taken, bytes);
    else
        QCOMPARE(pieces, stopAfter);
    // Stopped or not, what was taken is a prefix of the file, so the pieces came in order with no
    // gaps.
    QCOMPARE(taken, bytes.left(taken.size()));
    // One byte over the limit is refused.
    QCOMPARE(int(BoundedFile::readPieces(path, size - 1, [](QByteArrayView) { return true; }).failure),
             int(BoundedFile::Failure::TooLarge));
}

void TestBoundedFile::reasons()
{
    // A default Result has no failure, and its reason is an empty string.
    BoundedFile::Result result;
    QCOMPARE(result.reason(), QString());
    result.failure = BoundedFile::Failure::NotFound;
    QCOMPARE(result.reason(), QStringLiteral("not found"));
    result.failure = BoundedFile::Failure::NotRegular;
    QCOMPARE(result.reason(), QStringLiteral("not a regular file"));
    result.error = EISDIR; // a folder, said as the writers say it
    // With an errno set, the reason is the system's text for that errno instead of the failure's
    // own words.
    QCOMPARE(result.reason(), QStringLiteral("Is a directory"));
    // Clearing the errno brings back the failure's own wording.
    result.error = 0;
    result.failure = BoundedFile::Failure::TooLarge;
    QCOMPARE(result.reason(), QStringLiteral("too large"));
    result.failure = BoundedFile::Failure::NotReadable;
    result.error = EACCES;
    // For NotReadable the errno's text follows the failure's words in parentheses.
    QCOMPARE(result.reason(), QStringLiteral("not readable (Permission denied)"));
}

void TestBoundedFile::writersRefusalsGiveTheSize_data()
{
    QTest::addColumn<BoundedFile::Limit>("limit");
    QTest::addColumn<qint64>("readersLimit");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("refusal");
    // Each row pairs a writer's Limit with the reader limit it must equal and a size over it. Here
    // that is documentLimit + 1, shown as 67,108,865.
    QTest::newRow("a document one byte over")
        << BoundedFile::document << BoundedFile::documentLimit << BoundedFile::documentLimit + 1
        << "too large: 67,108,865 bytes, more than the 67,108,864 a document may have";
    // A template is held to the document reader's limit. Further down, the toolbar file is held to
    // the preferences limit.
    QTest::newRow("a template")
        << BoundedFile::templateFile << BoundedFile::documentLimit << qint64(67108865)
        << "too large: 67,108,865 bytes, more than the 67,108,864 a template may have";
    QTest::newRow("a clue file")
        << BoundedFile::clueFile << BoundedFile::clueFileLimit << qint64(68158808)
        << "too large: 68,158,808 bytes, more than the 67,108,864 a clue file may have";
    QTest::newRow("a word list")
        << BoundedFile::wordList << BoundedFile::wordListLimit << qint64(1000000000)
        << "too large: 1,000,000,000 bytes, more than the 268,435,456 a word list may have";
    QTest::newRow("preferences")
        << BoundedFile::preferences << BoundedFile::preferencesLimit << BoundedFile::preferencesLimit + 100
        << "too large: 16,777,316 bytes, more than the 16,777,216 a preferences file may have";
    QTest::newRow("the toolbar file")
        << BoundedFile::toolbarFile << BoundedFile::preferencesLimit << qint64(16777217)
        << "too large: 16,777,217 bytes, more than the 16,777,216 a toolbar file may have";
}

// A writer's limit is its reader's, and its refusal gives the size grouped by threes whatever the
// locale.
void TestBoundedFile::writersRefusalsGiveTheSize()
{
    QFETCH(BoundedFile::Limit, limit);
    QFETCH(qint64, readersLimit);
    QFETCH(qint64, size);
    // The Limit carries its reader's byte count, and takes() accepts a size equal to it but not
    // one byte more.
    QCOMPARE(limit.bytes, readersLimit);
    QVERIFY(limit.takes(readersLimit));
    QVERIFY(!limit.takes(readersLimit + 1));
    const QLocale saved;
    // German groups digits with full stops, so the commas expected in the refusal show that it
    // ignores the default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString refusal = limit.refusal(size);
    // The default is restored before QTEST, because a failing check returns at once and would
    // leave German as the default for later tests.
    QLocale::setDefault(saved);
    QTEST(refusal, "refusal");
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestBoundedFile)
#include "tst_bounded_file.moc"
