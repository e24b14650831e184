// The seven file types and the name filters the file dialogs get.
#include "storage/FileTypes1.h"

#include <QTest>

Q_DECLARE_METATYPE(std::shared_ptr<const FileType>)

class TestFileTypes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { FileTypes1::_Initialize(); }

    void values_data();
    void values();
    void accessorsGiveTheSameObject();
};

void TestFileTypes::values_data()
{
    QTest::addColumn<std::shared_ptr<const FileType>>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extensions");
    QTest::addColumn<QString>("macType");
    QTest::addColumn<QString>("macCreator");
    QTest::addColumn<QString>("nameFilter");

    QTest::newRow("text/xml") << FileTypes1::pTextXML << "text/xml"
                              << ".xml"
                              << "TEXT"
                              << "????"
                              << "text/xml (*.xml)";
    QTest::newRow("document") << FileTypes1::pTavelinDocument << "Tavelin Document"
                              << ".tvd"
                              << "text"
                              << "Tvln"
                              << "Tavelin Document (*.tvd)";
    QTest::newRow("text/plain") << FileTypes1::pText << "text/plain"
                                << "txt"
                                << "TEXT"
                                << "Tvln"
                                << "text/plain (*.txt)";
    QTest::newRow("jpeg") << FileTypes1::pJpeg << "image/jpeg"
                          << ".jfif;.jpe;.jpeg;.jpg"
                          << "JPEG"
                          << "prvw"
                          << "image/jpeg (*.jfif *.jpe *.jpeg *.jpg)";
    QTest::newRow("png") << FileTypes1::pPng << "image/png"
                         << ".png"
                         << "PNGf"
                         << "ogle"
                         << "image/png (*.png)";
    QTest::newRow("pict") << FileTypes1::pImageXMacpict << "image/x-macpict"
                          << ".pict"
                          << "PICT"
                          << "text"
                          << "image/x-macpict (*.pict)";
    QTest::newRow("text")
        << FileTypes1::pTextPlain << "text"
        << ".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt"
        << "TEXT"
        << "????"
        << "text (*.asc *.ascii *.bas *.c *.class *.cp *.cpp *.h *.hp *.hpp *.i3 *.java *.m2 *.m3 "
           "*.mak *.text *.txt)";
}

void TestFileTypes::values()
{
    QFETCH(std::shared_ptr<const FileType>, type);
    QFETCH(QString, name);
    QFETCH(QString, extensions);
    QFETCH(QString, macType);
    QFETCH(QString, macCreator);
    QFETCH(QString, nameFilter);

    QVERIFY(type);
    QCOMPARE(type->name, name);
    QCOMPARE(type->extensions, extensions);
    QCOMPARE(type->macType, macType);
    QCOMPARE(type->macCreator, macCreator);
    QCOMPARE(type->nameFilter(), nameFilter);
}

void TestFileTypes::accessorsGiveTheSameObject()
{
    QCOMPARE(FileTypes1::TavelinDocument(), FileTypes1::pTavelinDocument);
    QCOMPARE(FileTypes1::Text(), FileTypes1::pText);
    QCOMPARE(FileTypes1::Jpeg(), FileTypes1::pJpeg);
    QCOMPARE(FileTypes1::Png(), FileTypes1::pPng);
    QCOMPARE(FileTypes1::ImageXMacpict(), FileTypes1::pImageXMacpict);
    const auto document = FileTypes1::TavelinDocument();
    FileTypes1::_Initialize(); // start-up runs it once; a second run changes nothing
    QCOMPARE(FileTypes1::TavelinDocument(), document);
    QCOMPARE(FileTypes1::TavelinDocument().get(), FileTypes1::TavelinDocument().get());
}

QTEST_GUILESS_MAIN(TestFileTypes)
#include "tst_file_types.moc"
