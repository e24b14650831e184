// The preview of "Printing Details": page one and the continuation pages drawn on its canvas, the
// scroll bars and the page buttons.

#include "printing/PrintWindow.h"

#include "framework/Canvas.h"
#include "printing/PreviewState.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace pp = print_properties;

void PrintWindow::draw_print_grid()
{
    if (pp::current_page != 0)
        return;
    // Drawn by the shared layout once it is merged.
    next_page_button->setEnabled(pp::another_page_needed && pp::current_page < lastPreviewPage);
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
    next_page_button->setEnabled(pp::another_page_needed && pp::current_page < lastPreviewPage);
}

void PrintWindow::redrawContinuationPage()
{
    const pp::print_page_data end = PreviewState::pagination();
    pp::page_data[0] = end;
    PreviewState::setPagination(pp::page_data[pp::current_page]);
    print_another_page();
    PreviewState::setPagination(pp::page_data[0]);
}

void PrintWindow::vert_scrollbar_ValueChanged()
{
    if (pp::current_page == 0) {
        pp::scroll_vert_offset = vert_scrollbar->value();
        draw_print_grid();
        return;
    }
    pp::np_vert_scroll_offset = vert_scrollbar->value();
    redrawContinuationPage();
}

void PrintWindow::Horiz_scrollbar_ValueChanged()
{
    if (pp::current_page == 0) {
        pp::scroll_horiz_offset = Horiz_scrollbar->value();
        draw_print_grid();
        return;
    }
    pp::np_horiz_scroll_offset = Horiz_scrollbar->value();
    redrawContinuationPage();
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
    pp::page_data[pp::current_page] = PreviewState::pagination();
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
        PreviewState::setPagination(pp::page_data[pp::current_page]);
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
