// Renders the privilege grid and the object list over a small store into
// PNG files so that a person can look at them, and the icons enlarged.
//
//   wardex_mainwin_gallery [output folder]      (default: <build>/gallery)

#include "small_store.h"

#include "mainwin/grid/draw_grid.h"
#include "mainwin/grid/icon_list.h"
#include "mainwin/grid/privilege_cells.h"
#include "mainwin/grid/store_grid_model.h"
#include "mainwin/lists/object_list_delegate.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QListWidget>
#include <QPainter>

#include <cstdio>

namespace {

using namespace wdx::mainwin;

// The classic face where it is installed; the default face otherwise.
QFont galleryFont() {
    // addApplicationFont returns -1 when it cannot load the file. The family then stays Qt's
    // default, while the size and style set below apply either way.
    const int id = QFontDatabase::addApplicationFont("/usr/share/wine/fonts/ms_sans_serif.ttf");
    QFont font;
    if (id >= 0)
        font.setFamily(QFontDatabase::applicationFontFamilies(id).value(0));
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QImage grab(QWidget& widget) {
    // A new QImage holds undefined pixels. Filling it first makes whatever the widget leaves
    // unpainted show as magenta.
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
}

bool save(const QImage& image, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    // The file format follows the suffix of the name, as no format is passed. A failure is
    // returned, not fatal, so the callers still try the remaining pictures.
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The grid as the main window places it, by user (BOB) and by object (T_ONE).
bool renderGrid(const QDir& folder, const QFont& font) {
    wdx::test::SmallSlice slice;
    wdx::test::fillSmallStore(slice);
    // The model reads the slice live, so the slice must outlive it, and later changes to its user
    // or object show through the same model.
    StoreGridModel model{slice};
    const IconList icons;
    DrawGrid grid;
    grid.setFont(font);
    grid.setColumnWidth(0, 230);
    grid.resize(460, 281);
    showGridModel(grid, model, icons);
    grid.show();

    slice.user = "BOB";
    // The slice was changed directly, so the grid is given its new row count by hand: the slice's
    // rows and one for the headings.
    grid.setRowCount(slice.rowCount() + 1);
    grid.setSelection({1, 1, 3, 2});
    grid.setFocus();
    bool ok = save(grab(grid), folder, "privilege_grid_by_user.png");

    slice.showByObject(true);
    slice.object = "T_ONE";
    grid.setRowCount(slice.rowCount() + 1);
    grid.setCurrentCell({2, 2});
    // The save stands left of && so that the second picture is written even when the first one
    // failed.
    ok = save(grab(grid), folder, "privilege_grid_by_object.png") && ok;
    return ok;
}

bool renderObjectList(const QDir& folder, const QFont& font) {
    const IconList icons;
    // A view does not own its delegate. Declared before the list, the icons and the delegate are
    // destroyed after it.
    ObjectListDelegate delegate(icons);
    QListWidget list;
    QPalette palette = list.palette();
    palette.setColor(QPalette::Base, QColor(225, 225, 225));
    palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    list.setPalette(palette);
    list.setFont(font);
    list.setFrameShape(QFrame::NoFrame);
    list.setItemDelegate(&delegate);
    list.resize(193, 120);
    const std::pair<const char*, wdx::store::ObjectType> entries[] = {
        {"T_ONE", wdx::store::ObjectType::Relation},
        {"P_RUN", wdx::store::ObjectType::Procedure},
        {"BOB", wdx::store::ObjectType::UserMarker},
        {"GEN_X", wdx::store::ObjectType::Generator},
    };
    for (const auto& [name, type] : entries) {
        // Constructing the item with the list as parent appends it and gives the list ownership,
        // so nothing here deletes it.
        auto* item = new QListWidgetItem(QString::fromLatin1(name), &list);
        item->setData(ObjectTypeRole, wdx::store::typeCode(type));
    }
    list.show();
    list.setCurrentRow(1);
    return save(grab(list), folder, "object_list.png");
}

// The six icons, eight times their size, on a light ground that shows their transparency.
bool renderIcons(const QDir& folder) {
    constexpr int Zoom = 8;
    constexpr int Gap = 8;
    const IconList icons;
    // One step is an enlarged icon and the gap after it. Icons of 16 pixels would give 16 * 8 + 8
    // = 136, and six of them a sheet 8 + 6 * 136 = 824 wide.
    const int step = IconList::Size * Zoom + Gap;
    QImage sheet(Gap + icons.count() * step, 2 * Gap + IconList::Size * Zoom, QImage::Format_RGB32);
    sheet.fill(QColor(236, 236, 236));
    QPainter painter(&sheet);
    for (int i = 0; i < icons.count(); ++i)
        painter.drawImage(QRect(Gap + i * step, Gap, IconList::Size * Zoom, IconList::Size * Zoom),
                          icons.image(i));
    // Painting must be finished before the sheet is read for saving; the painter would otherwise
    // stay active on it until the function returns.
    painter.end();
    return save(sheet, folder, "icons.png");
}

} // namespace

int main(int argc, char* argv[]) {
    // QApplication loads its platform plugin when constructed, so the variable must be set before
    // that. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1])
                               : QStringLiteral(WARDEX_GALLERY_DIR));
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder.path()));
        return 1;
    }
    // Fonts need the application object, so this cannot move above it.
    const QFont font = galleryFont();
    bool ok = renderGrid(folder, font);
    // Each renderer runs before its result is combined with ok, so one failure hides no other
    // picture yet still makes the exit code 1.
    ok = renderObjectList(folder, font) && ok;
    ok = renderIcons(folder) && ok;
    return ok ? 0 : 1;
}
