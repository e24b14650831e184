#pragma once

#include "framework/Picture.h"
#include "model/GridView.h"

#include <QGuiApplication>
#include <QTest>

// The grid engine's view in model tests, for as long as it lives: a picture the size of the main
// window's grid canvas (or none), the place the engine gave it, and the statistics it showed last.
class TestGridView : public GridView
{
public:
    // Neither black nor white, so a pixel the grid drawing should have painted stands out.
    static QColor background() { return QColor(200, 200, 200); }

    explicit TestGridView(bool withPicture = true) : m_withPicture(withPicture)
    {
        gridMethods::set_view(this);
    }
    ~TestGridView() override
    {
        if (gridMethods::view() == this)
            gridMethods::set_view(nullptr);
    }
    TestGridView(const TestGridView &) = delete;
    TestGridView &operator=(const TestGridView &) = delete;

    Picture *gridPicture() override { return m_withPicture ? &picture : nullptr; }
    void placeGrid(const QRect &geometry) override
    {
        placed = geometry;
        picture.resize(geometry.size(), background());
    }
    void showStatistics(const GridStatistics &shown) override
    {
        statistics = shown;
        ++statisticsShown;
    }

    Picture picture{QSize(750, 716), background()};
    QRect placed;
    GridStatistics statistics;
    int statisticsShown = 0;

private:
    bool m_withPicture;
};

// The main of a model test that draws letters or numbers: text needs the font database, which only a
// QGuiApplication has. No widget is made.
#define GRID_TEXT_TEST_MAIN(TestObject)                                                                      \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        QGuiApplication application(argc, argv);                                                             \
        TestObject test;                                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
