/*
 * Supplies everything the main window's toolbar needs about its thirteen application items from
 * one table: each entry pairs an identifier suffix with a caption, a picture size, the menu item
 * whose command it runs and a function that paints its icon. Full identifiers are the application
 * identifier plus ".toolbar." plus the suffix, and every lookup compares them without regard to
 * case. createToolbar registers the allowed identifiers, ItemCreated then sets up each item the
 * toolbar makes, and ItemClicked turns a clicked identifier into a menu item name for the caller's
 * callback. The only state kept is itemPicture's cache of painted icons.
 */
#include "main_window/ToolbarItems.h"

#include "framework/MenuRouter.h"
#include "framework/Prompts.h"
#include "platform/CFPreferences.h"
#include "platform/HIToolbar.h"
#include "platform/HIToolbarItem.h"
#include "platform/PlatformToolbarItem.h"

#include <QAction>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <exception>

namespace {

using Draw = void (*)(QPainter &);

// One application toolbar item; every suffix named in creationOrder and clickOrder must have an
// entry here, because their lookups use the entry without a null check.
struct ItemEntry
{
    const char *suffix;
    const char *caption;
    // Size in pixels of the picture itemPicture paints; the draw function's fixed coordinates are
    // laid out for it.
    int width;
    int height;
    // Name of the menu item whose command the toolbar item runs, handed to canRun and to
    // ItemClicked's callback.
    const char *menuItem;
    Draw draw;
};

// Shared dark edge colour for pages, drives, the printer and books.
const QColor outline(60, 60, 66);

// A white page with its top-right corner folded: the outline cuts the corner diagonally and a grey
// triangle fills the fold. With r = (7.5, 3.5, 19, 25) and fold 6, the cut runs from (20.5, 3.5)
// to (26.5, 9.5).
void drawPage(QPainter &p, const QRectF &r, qreal fold)
{
    QPainterPath page;
    page.moveTo(r.left(), r.top());
    page.lineTo(r.right() - fold, r.top());
    page.lineTo(r.right(), r.top() + fold);
    page.lineTo(r.right(), r.bottom());
    page.lineTo(r.left(), r.bottom());
    page.closeSubpath();
    p.setPen(QPen(outline, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(page);
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    corner.closeSubpath();
    p.setBrush(QColor(210, 214, 222));
    p.drawPath(corner);
}

// Draws count strokes step apart from top down; the last reaches only halfway to right. With left
// 6.5, right 17, top 9, five lines and step 3.5, lines sit at y 9 to 23 and the last ends at x
// 11.75.
void drawTextLines(QPainter &p, qreal left, qreal right, qreal top, int count, qreal step)
{
    p.setPen(QPen(QColor(120, 130, 150), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, top + i * step),
                   QPointF(i == count - 1 ? (left + right) / 2 : right, top + i * step));
}

// A thick arrow from one point to another, its head at the end.
void drawArrow(QPainter &p, QPointF from, QPointF to, const QColor &colour, qreal width)
{
    const QLineF line(from, to);
    const qreal head = width * 2.2;
    QLineF shaft(from, to);
    // The shaft stops 0.8 head lengths short of the tip so its flat end stays hidden under the
    // arrowhead.
    shaft.setLength(line.length() - head * 0.8);
    // Drawn twice, first wider in a darker shade, then in the colour itself, so the shaft gets a
    // dark rim.
    p.setPen(QPen(colour.darker(130), width + 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(shaft);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(shaft);
    // QLineF::angle is in degrees counter-clockwise with y pointing up, hence the plus on the sine
    // when stepping back in screen coordinates. For the arrow from (13, 23) to (31, 23) with width
    // 3.5: head is 7.7, angle 0, the back point is (20.99, 23) and the barbs lie 7.7 above and
    // below it.
    const qreal angle = qDegreesToRadians(line.angle());
    const QPointF back(to.x() - head * 1.3 * std::cos(angle), to.y() + head * 1.3 * std::sin(angle));
    const QPointF side(head * std::sin(angle), head * std::cos(angle));
    const QPointF tip[] = {to, back + side, back - side};
    p.setPen(QPen(colour.darker(130), 1));
    p.setBrush(colour);
    p.drawPolygon(tip, 3);
}

void drawFloppy(QPainter &p, const QRectF &r)
{
    // All measures are in 24ths of the rectangle's width, so the same disk scales: u is 1 for
    // Save's 24-pixel disk and 0.875 for Save As's 21-pixel one.
    const qreal u = r.width() / 24.0;
    p.setPen(QPen(QColor(24, 52, 104), 1.2));
    p.setBrush(QColor(47, 93, 168));
    p.drawRoundedRect(r, 2.5 * u, 2.5 * u);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(205, 210, 218));
    // The metal shutter along the top edge, then a darker slot cut into it.
    p.drawRect(QRectF(r.left() + 6 * u, r.top(), 12 * u, 8 * u));
    p.setBrush(QColor(47, 93, 168));
    p.drawRect(QRectF(r.left() + 13.5 * u, r.top() + 1.5 * u, 2.5 * u, 5 * u));
    p.setBrush(Qt::white);
    // The label, with three ruled lines across it.
    p.drawRoundedRect(QRectF(r.left() + 4 * u, r.top() + 12 * u, 16 * u, 12 * u), u, u);
    p.setPen(QPen(QColor(150, 160, 180), 1));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(r.left() + 6 * u, r.top() + (15.5 + 3 * i) * u),
                   QPointF(r.left() + 18 * u, r.top() + (15.5 + 3 * i) * u));
}

void drawDrive(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(outline, 1.2));
    // A vertical gradient, light at the top, fills the rounded body; a green light sits 4 pixels
    // in from the right end and a slot line runs across the middle.
    QLinearGradient shade(r.topLeft(), r.bottomLeft());
    shade.setColorAt(0, QColor(225, 228, 234));
    shade.setColorAt(1, QColor(160, 166, 178));
    p.setBrush(shade);
    p.drawRoundedRect(r, 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 200, 90));
    p.drawEllipse(QPointF(r.right() - 4, r.center().y()), 1.6, 1.6);
    p.setPen(QPen(QColor(110, 116, 128), 1));
    p.drawLine(QPointF(r.left() + 4, r.center().y()), QPointF(r.right() - 9, r.center().y()));
}

// Fixed coordinates for a 32 x 32 picture: a page block behind and right of the cover, the cover,
// a darker spine strip, then the mark centred on the cover in bold 15-pixel Helvetica.
void drawBook(QPainter &p, const QColor &cover, const QString &mark)
{
    p.setPen(QPen(outline, 1));
    p.setBrush(QColor(250, 248, 240));
    p.drawRect(QRectF(8, 4.5, 20, 25));
    p.setPen(QPen(cover.darker(160), 1.2));
    p.setBrush(cover);
    p.drawRoundedRect(QRectF(4, 2.5, 21, 26), 2, 2);
    p.setBrush(cover.darker(130));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(4.6, 3.1, 3, 24.8));
    QFont font(QStringLiteral("Helvetica"));
    font.setBold(true);
    font.setPixelSize(15);
    p.setFont(font);
    p.setPen(QColor(255, 222, 120));
    p.drawText(QRectF(7.5, 3, 17.5, 25), Qt::AlignCenter, mark);
}

void drawNew(QPainter &p)
{
    // The page comes first so the star overlaps its top-left corner.
    drawPage(p, QRectF(7.5, 3.5, 19, 25), 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 196, 0));
    QPainterPath star;
    const QPointF c(9.5, 8.5);
    // Eight vertices alternate between radius 7 and 2.2, 45 degrees apart, beginning straight up
    // (-90 degrees in screen coordinates), which gives a four-pointed star.
    for (int i = 0; i < 8; ++i) {
        const qreal r = i % 2 == 0 ? 7.0 : 2.2;
        const qreal a = qDegreesToRadians(45.0 * i - 90);
        const QPointF point(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    p.setPen(QPen(QColor(200, 140, 0), 0.8));
    p.drawPath(star);
}

void drawOpen(QPainter &p)
{
    const QColor edge(150, 104, 12);
    // Back of the folder with its tab, then a white sheet, then a slanted front flap over both;
    // the drawing order decides what covers what.
    QPainterPath back;
    back.moveTo(3, 26);
    back.lineTo(3, 7);
    back.lineTo(11, 7);
    back.lineTo(13.5, 9.5);
    back.lineTo(26, 9.5);
    back.lineTo(26, 26);
    back.closeSubpath();
    p.setPen(QPen(edge, 1.2));
    p.setBrush(QColor(224, 165, 38));
    p.drawPath(back);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(170, 170, 170), 0.8));
    p.drawRect(QRectF(7, 11.5, 16, 10));
    QPainterPath front;
    front.moveTo(2, 27.5);
    front.lineTo(7.5, 14.5);
    front.lineTo(30.5, 14.5);
    front.lineTo(25.5, 27.5);
    front.closeSubpath();
    p.setPen(QPen(edge, 1.2));
    p.setBrush(QColor(247, 201, 72));
    p.drawPath(front);
}

void drawSave(QPainter &p)
{
    drawFloppy(p, QRectF(4, 4, 24, 24));
}

void drawSaveAs(QPainter &p)
{
    // The disk is smaller and placed top left to leave room for the pencil at the bottom right.
    drawFloppy(p, QRectF(2, 2, 21, 21));
    // A pencil across the corner.
    QPainterPath pencil;
    pencil.moveTo(16, 30);
    pencil.lineTo(17.5, 25);
    pencil.lineTo(28, 14.5);
    pencil.lineTo(31, 17.5);
    pencil.lineTo(20.5, 28);
    pencil.closeSubpath();
    p.setPen(QPen(QColor(90, 60, 20), 1));
    p.setBrush(QColor(250, 190, 50));
    p.drawPath(pencil);
    p.setBrush(QColor(240, 120, 130));
    // A pink eraser at the pencil's upper end, then a dark point at (16, 30).
    const QPointF eraser[] = {QPointF(28, 14.5), QPointF(29.5, 13), QPointF(32.5, 16), QPointF(31, 17.5)};
    p.drawPolygon(eraser, 4);
    p.setBrush(QColor(60, 60, 60));
    const QPointF tip[] = {QPointF(16, 30), QPointF(16.8, 27.4), QPointF(18.6, 29.2)};
    p.drawPolygon(tip, 3);
}

void drawPrint(QPainter &p)
{
    p.setPen(QPen(outline, 1));
    p.setBrush(Qt::white);
    // Paper in the feed, drawn before the body so the body covers its lower part; the output sheet
    // drawn afterwards sits in front.
    p.drawRect(QRectF(9.5, 3.5, 13, 11));
    QLinearGradient body(QPointF(0, 12), QPointF(0, 25));
    body.setColorAt(0, QColor(200, 204, 212));
    body.setColorAt(1, QColor(130, 136, 148));
    p.setPen(QPen(outline, 1.2));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(3, 12, 26, 13), 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 200, 90));
    p.drawEllipse(QPointF(25, 15.5), 1.4, 1.4);
    p.setPen(QPen(outline, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8.5, 20.5, 15, 9));
    drawTextLines(p, 10.5, 21.5, 23.5, 2, 3);
}

void drawQuit(QPainter &p)
{
    QRadialGradient shade(QPointF(13, 11), 16);
    shade.setColorAt(0, QColor(240, 90, 80));
    shade.setColorAt(1, QColor(180, 30, 30));
    p.setPen(QPen(QColor(120, 20, 20), 1.2));
    p.setBrush(shade);
    p.drawEllipse(QRectF(2.5, 2.5, 27, 27));
    p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree: starting at 55 degrees and sweeping 290
    // clockwise leaves a 70-degree gap centred at the top, where the vertical stroke stands.
    p.drawArc(QRectF(9, 9.5, 14, 14), 55 * 16, -290 * 16);
    p.drawLine(QPointF(16, 7.5), QPointF(16, 15.5));
}

void drawExportClues(QPainter &p)
{
    drawPage(p, QRectF(3.5, 2.5, 17, 25), 5);
    drawTextLines(p, 6.5, 17, 9, 5, 3.5);
    drawArrow(p, QPointF(13, 23), QPointF(31, 23), QColor(46, 158, 68), 3.5);
}

void drawExportGrid(QPainter &p)
{
    const qreal cell = 5;
    const QPointF origin(2.5, 2.5);
    p.setPen(QPen(outline, 1));
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            // Four blocked cells, one in each row and each column.
            const bool block = (row == 0 && column == 3) || (row == 1 && column == 1) ||
                               (row == 2 && column == 2) || (row == 3 && column == 0);
            p.setBrush(block ? QColor(30, 30, 30) : Qt::white);
            p.drawRect(QRectF(origin.x() + column * cell, origin.y() + row * cell, cell, cell));
        }
    // The same arrow as drawExportClues, across the lower part of the 20-pixel grid.
    drawArrow(p, QPointF(13, 23), QPointF(31, 23), QColor(46, 158, 68), 3.5);
}

void drawBackup(QPainter &p)
{
    drawDrive(p, QRectF(3.5, 19.5, 25, 9));
    // The arrow points down into the drive; drawRestore's points up out of it.
    drawArrow(p, QPointF(16, 1.5), QPointF(16, 19), QColor(40, 110, 220), 4);
}

void drawRestore(QPainter &p)
{
    drawDrive(p, QRectF(3.5, 19.5, 25, 9));
    drawArrow(p, QPointF(16, 18.5), QPointF(16, 1), QColor(235, 130, 20), 4);
}

void drawMaintDict(QPainter &p)
{
    drawBook(p, QColor(170, 40, 40), QStringLiteral("A"));
}

void drawMaintClues(QPainter &p)
{
    drawBook(p, QColor(40, 90, 170), QStringLiteral("?"));
}

// A gear, 30 x 28.
void drawPrefs(QPainter &p)
{
    const QPointF centre(15, 14);
    const int teeth = 8;
    QPainterPath gear;
    // Four vertices per tooth, 11.25 degrees apart: two on the 13-pixel rim, then two on the
    // 10-pixel root, so each tooth has a flat top; the 5.6-degree offset turns the gear slightly.
    // Radius 13 about (15, 14) keeps it inside the 30 x 28 picture.
    for (int i = 0; i < teeth * 4; ++i) {
        const qreal r = (i % 4 == 0 || i % 4 == 1) ? 13.0 : 10.0;
        const qreal a = qDegreesToRadians(360.0 * i / (teeth * 4) - 5.6);
        const QPointF point(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        if (i == 0)
            gear.moveTo(point);
        else
            gear.lineTo(point);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(centre, 4.2, 4.2);
    QRadialGradient shade(QPointF(12, 10), 16);
    shade.setColorAt(0, QColor(175, 182, 194));
    shade.setColorAt(1, QColor(92, 100, 114));
    p.setPen(QPen(QColor(50, 55, 64), 1.1));
    p.setBrush(shade);
    // Subtracting the hole leaves the centre transparent rather than painted.
    p.drawPath(gear.subtracted(hole));
}

// The thirteen items, in the order in which the toolbar allows them.
const ItemEntry items[] = {
    {"new", "New", 32, 32, "FileNew", drawNew},
    {"open", "Open", 32, 32, "FileOpen", drawOpen},
    {"save", "Save", 32, 32, "FileSave", drawSave},
    {"saveas", "Save As", 32, 32, "FileSaveAs", drawSaveAs},
    {"print", "Print", 32, 32, "FilePrint", drawPrint},
    {"quit", "Quit", 32, 32, "FileQuit", drawQuit},
    {"exportClues", "Export Clues", 32, 32, "FileExportClues", drawExportClues},
    {"exportGrid", "Export Grid", 32, 32, "FileExportasGraphic", drawExportGrid},
    {"backup", "Backup", 32, 32, "MaintenanceBackupFiles", drawBackup},
    {"restore", "Restore", 32, 32, "MaintenanceRestoreaBackup", drawRestore},
    {"maintDict", "Maintain Dict.", 32, 32, "Maintenancethemes", drawMaintDict},
    {"maintClues", "Maintain Clues", 32, 32, "MaintenanceClues", drawMaintClues},
    {"prefs", "Preferences", 30, 28, "HelpPreferences", drawPrefs},
};

// Item set-up and command dispatch compare in these orders; the first equal identifier decides.
const char *const creationOrder[] = {"new",         "open",       "save",   "saveas",  "print",
                                     "exportClues", "exportGrid", "backup", "restore", "maintDict",
                                     "maintClues",  "prefs",      "quit"};
// Compared without regard to case, so "saveAs" matches the item suffix "saveas"; no identifier
// matches two suffixes, so this order changes no result.
const char *const clickOrder[] = {"new",         "save",       "open",   "saveAs",  "print",
                                  "exportClues", "exportGrid", "backup", "restore", "maintDict",
                                  "maintClues",  "prefs",      "quit"};

// Linear, case-insensitive search of the table; null for a suffix that isn't there.
const ItemEntry *entryFor(const QString &suffix)
{
    for (const ItemEntry &item : items)
        if (suffix.compare(QLatin1String(item.suffix), Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

bool sameIdentifier(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

namespace ToolbarItems {

QString applicationIdentifier()
{
    // Fixed; every identifier built below starts with it.
    return QStringLiteral("org.tavelin.Tavelin");
}

QString toolbarIdentifier()
{
    return applicationIdentifier() + QStringLiteral(".maintoolbar");
}

QString itemIdentifier(const QString &suffix)
{
    return applicationIdentifier() + QStringLiteral(".toolbar.") + suffix;
}

// The thirteen application identifiers in table order, then the customise, separator, space and
// flexible-space items: seventeen in all.
QStringList allowedIdentifiers()
{
    QStringList identifiers;
    for (const ItemEntry &item : items)
        identifiers.append(itemIdentifier(QLatin1String(item.suffix)));
    identifiers << kHIToolbarCustomizeIdentifier << kHIToolbarSeparatorIdentifier << kHIToolbarSpaceIdentifier
                << kHIToolbarFlexibleSpaceIdentifier;
    return identifiers;
}

bool createToolbar(HIToolbar &toolbar, QMainWindow *window)
{
    // Installed before the toolbar is created, so any preference problem reported during Create
    // already shows as a message with no parent window.
    CFPreferencesSetProblemHandler([](const QString &text) { Prompts::current().message(nullptr, text); });
    // On failure nothing is registered and the toolbar is not made customisable.
    if (!toolbar.Create(window, toolbarIdentifier(), applicationIdentifier()))
        return false;
    toolbar.IsCustomizable(true);
    for (const QString &identifier : allowedIdentifiers())
        toolbar.RegisterToolbarItem(identifier);
    return true;
}

// Appends to what the list already holds: new, open, separator, save, separator, print, flexible
// space, quit, separator, customise.
void DefaultItems(QStringList &identifiers)
{
    identifiers << itemIdentifier(QStringLiteral("new")) << itemIdentifier(QStringLiteral("open"))
                << kHIToolbarSeparatorIdentifier << itemIdentifier(QStringLiteral("save"))
                << kHIToolbarSeparatorIdentifier << itemIdentifier(QStringLiteral("print"))
                << kHIToolbarFlexibleSpaceIdentifier << itemIdentifier(QStringLiteral("quit"))
                << kHIToolbarSeparatorIdentifier << kHIToolbarCustomizeIdentifier;
}

bool canRun(const QString &menuItemName, QWidget *window)
{
    const MenuRouter *router = MenuRouter::current();
    // With no router there are no menus to consult, so every command counts as runnable.
    return !router || router->canRun(menuItemName, window);
}

bool ItemCreated(HIToolbarItem &item, QWidget *window)
{
    const QString identifier = item.Identifier();
    // The customise item may not be removed; nothing else is set on it here.
    if (sameIdentifier(identifier, kHIToolbarCustomizeIdentifier))
        item.CantBeRemoved(true);
    // Only the first matching suffix sets the item up; an identifier matching no suffix, such as a
    // standard item, gets no caption, state or picture.
    for (const char *suffix : creationOrder) {
        if (!sameIdentifier(identifier, itemIdentifier(QLatin1String(suffix))))
            continue;
        const ItemEntry *entry = entryFor(QLatin1String(suffix));
        item.Caption(QString::fromLatin1(entry->caption));
        // Set once, at creation, from whether the menu command can run for this window.
        item.Enabled(canRun(QLatin1String(entry->menuItem), window));
        try {
            item.SetImage(itemPicture(QLatin1String(suffix)));
        } catch (const std::exception &) {
            // The item stays on the toolbar, usable, without its picture.
        }
        break;
    }
    const QString prefix = applicationIdentifier() + QStringLiteral(".toolbar.");
    // Prefix test without regard to case: any identifier carrying the application prefix counts as
    // the application's own even if no table entry matched, and a shorter identifier yields itself
    // from left() and fails the comparison.
    return sameIdentifier(identifier.left(prefix.size()), prefix);
}

void ItemClicked(const QString &identifier,
                 const std::function<void(const QString &menuItemName)> &runCommand)
{
    const QString name = menuItemName(identifier);
    // An identifier of no item gives an empty name, and an empty callback is never called.
    if (!name.isEmpty() && runCommand)
        runCommand(name);
}

QString menuItemName(const QString &identifier)
{
    // The first case-insensitive match in clickOrder decides; empty when none matches.
    for (const char *suffix : clickOrder)
        if (sameIdentifier(identifier, itemIdentifier(QLatin1String(suffix))))
            return QString::fromLatin1(entryFor(QLatin1String(suffix))->menuItem);
    return QString();
}

QImage itemPicture(const QString &suffix)
{
    // Drawn on first use and kept for the rest of the run.
    static QHash<QString, QImage> pictures;
    const ItemEntry *item = entryFor(suffix);
    if (!item)
        return QImage();
    // The key is the table's own spelling, so suffixes differing only in case share one picture.
    const QString key = QString::fromLatin1(item->suffix);
    if (const auto found = pictures.constFind(key); found != pictures.constEnd())
        return *found;
    // Premultiplied ARGB filled transparent, so whatever the draw function leaves unpainted stays
    // see-through.
    QImage picture(item->width, item->height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    item->draw(painter);
    // Painting ends before the picture enters the cache, and a draw function that throws leaves
    // nothing cached.
    painter.end();
    pictures.insert(key, picture);
    return picture;
}

} // namespace ToolbarItems
