// The preview of "Printing Details": page one and the continuation pages drawn on its canvas, the
// scroll bars and the page buttons.

#include "printing/PrintWindow.h"

#include "framework/Canvas.h"
#include "printing/OperationPainter.h"
#include "printing/PrintLayout.h"
#include "printing/PrintProperties.h"

#include <QPainter>

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace pp = print_properties;

void PrintWindow::draw_print_grid()
{
    if (pp::current_page != 0)
        return;
    const print_layout::LaidOutPage page = print_layout::lay_out_page_one_grid(
        print_layout::current_page_area(), print_measure(),
        {print_layout::Target::Preview, pp::scroll_horiz_offset, pp::scroll_vert_offset});
    showPage(page);
    Grid_start_x = page.grid_start_x;
    Y_SoFar = page.y_sofar;
    m_clueTop = page.clue_top;
    if (page.freeform_width)
        freeform_width = *page.freeform_width;
    grid_size_text->setText(QString::number(page.grid_size_text));
    if (page.letter_size)
        letter_size_text->setText(QString::number(*page.letter_size));
    print_clues();
}

void PrintWindow::print_clues()
{
    const print_layout::LaidOutPage page = print_layout::lay_out_page_one_clues(
        print_layout::current_page_area(), print_measure(),
        {print_layout::Target::Preview, pp::scroll_horiz_offset, pp::scroll_vert_offset}, m_clueTop);
    paintOver(page);
    enableNextPage(page);
    Y_SoFar = page.y_sofar;
}

void PrintWindow::reset_letters()
{
    pp::letter_x_offset = 0;
    pp::letter_y_offset = 0;
    pp::letter_size_diff = 0;
    draw_print_grid();
}

void PrintWindow::print_another_page()
{
    next_page_button->setEnabled(false);
    const print_layout::LaidOutPage page = print_layout::lay_out_continuation_page(
        print_layout::current_page_area(), print_measure(),
        {print_layout::Target::Preview, pp::np_horiz_scroll_offset, pp::np_vert_scroll_offset});
    showPage(page);
    Y_SoFar = page.y_sofar;
}

void PrintWindow::showPage(const print_layout::LaidOutPage &page)
{
    if (isVisible()) {
        // The layout paints no background: the whole canvas is white under the page.
        Picture &picture = print_canvas->picture();
        picture.setForeColor(Qt::white);
        picture.fillRect(0, 0, print_canvas->width(), print_canvas->height());
    }
    paintOver(page);
    enableNextPage(page);
}

void PrintWindow::paintOver(const print_layout::LaidOutPage &page)
{
    // The open steps lay page one out before the window shows, each for its setting; the canvas draws
    // the page as it shows, so what they would paint is never seen.
    if (!isVisible())
        return;
    print_canvas->picture().draw(
        [&](QPainter &painter) { paint_operations(painter, page.operations, print_measure()); });
}

void PrintWindow::enableNextPage(const print_layout::LaidOutPage &page)
{
    // The preview keeps the start of ten continuation pages.
    next_page_button->setEnabled(page.list_stopped && pp::current_page < lastPreviewPage);
}

void PrintWindow::redrawContinuationPage()
{
    pp::page_data[0] = pp::current_page_data();
    pp::set_page_data(pp::page_data[pp::current_page]);
    print_another_page();
    pp::set_page_data(pp::page_data[0]);
}

void PrintWindow::scrollShownPage(int &pageOneOffset, int &continuationOffset, int value)
{
    if (pp::current_page == 0) {
        pageOneOffset = value;
        draw_print_grid();
        return;
    }
    continuationOffset = value;
    redrawContinuationPage();
}

void PrintWindow::vert_scrollbar_ValueChanged()
{
    scrollShownPage(pp::scroll_vert_offset, pp::np_vert_scroll_offset, vert_scrollbar->value());
}

void PrintWindow::Horiz_scrollbar_ValueChanged()
{
    scrollShownPage(pp::scroll_horiz_offset, pp::np_horiz_scroll_offset, Horiz_scrollbar->value());
}

namespace {

// The end of every page change: page one's offsets, both bars and the continuation offsets at 0.
void showFromTopLeft(QScrollBar *vertical, QScrollBar *horizontal)
{
    pp::scroll_horiz_offset = 0;
    pp::scroll_vert_offset = 0;
    vertical->setValue(0);
    horizontal->setValue(0);
    pp::np_horiz_scroll_offset = 0;
    pp::np_vert_scroll_offset = 0;
}

} // namespace

void PrintWindow::next_page_button_Action()
{
    // The button is enabled only below the last page the preview keeps a start for.
    if (pp::current_page >= lastPreviewPage)
        return;
    pp::current_page += 1;
    pp::page_data[pp::current_page] = pp::current_page_data();
    prev_page_button->setEnabled(true);
    hide_show_controls(false);
    print_another_page();
    showFromTopLeft(vert_scrollbar, Horiz_scrollbar);
}

void PrintWindow::prev_page_button_Action()
{
    if (pp::current_page <= 0)
        return;
    pp::current_page -= 1;
    if (pp::current_page > 0) {
        pp::set_page_data(pp::page_data[pp::current_page]);
        print_another_page();
        showFromTopLeft(vert_scrollbar, Horiz_scrollbar);
        return;
    }
    prev_page_button->setEnabled(false);
    hide_show_controls(true);
    draw_print_grid();
    vert_scrollbar->setValue(0);
    Horiz_scrollbar->setValue(0);
    pp::np_horiz_scroll_offset = 0;
    pp::np_vert_scroll_offset = 0;
}

void PrintWindow::reset_scroll_bars()
{
    vert_scrollbar->setValue(0);
    Horiz_scrollbar->setValue(0);
    pp::scroll_horiz_offset = 0;
    pp::scroll_vert_offset = 0;
}
