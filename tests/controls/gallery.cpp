// Renders the decorated controls in their main looks into PNG files so that a
// person can look at them. One function per family of controls writes its
// sheets; main lists the families.
//
//   wardex_gallery [output folder]      (default: <build>/gallery)

#include "controls/decorated_button.h"
#include "controls/decorated_frame.h"
#include "controls/decorated_label.h"
#include "controls/decorated_panel.h"
#include "controls/decorated_shadow.h"
#include "controls/drawing.h"
#include "controls/graph_letters.h"
#include "controls/image_list.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cstdio>
#include <functional>
#include <vector>

namespace wdx::controls::gallery {

using namespace common;

// A grid of labelled cells, each holding one picture enlarged by a whole
// factor without smoothing so that single pixels stay visible.
class Sheet {
public:
    // The column count is a divisor in render, so it has to be at least 1. The zoom multiplies
    // both sides of each picture; 1 shows a picture at its own size.
    Sheet(QString title, int columns, int zoom)
        : m_title(std::move(title))
        , m_columns(columns)
        , m_zoom(zoom) {}

    // Cells keep the order of the add calls and fill the grid row by row, so callers choose a
    // column count that matches their inner loop.
    void add(const QString& label, const QImage& picture) { m_cells.push_back({label, picture}); }

    // Works in two passes: the first finds one cell size that fits the largest picture and the
    // widest label, the second places each cell by its index. Nothing is cached, so cells may
    // still be added after a call.
    QImage render() const {
        int cellW = 0;
        int cellH = 0;
        for (const Cell& c : m_cells) {
            // The label counts towards the width unscaled, as only the picture is enlarged. For 18
            // x 18 pictures at zoom 4 with short labels this gives 72 x 72, and with padding and
            // the label line a cell of 84 x 100.
            cellW = std::max({cellW, c.picture.width() * m_zoom, labelWidth(c.label)});
            cellH = std::max(cellH, c.picture.height() * m_zoom);
        }
        cellW += 2 * padding;
        cellH += labelHeight + 2 * padding;
        // Rounds up so that a part-filled last row gets its space: 9 cells in 4 columns give (9 +
        // 3) / 4 = 3 rows.
        const int rows = (static_cast<int>(m_cells.size()) + m_columns - 1) / m_columns;
        // A sheet with fewer cells than columns is only as wide as the cells it has.
        const int columns = std::min(m_columns, static_cast<int>(m_cells.size()));
        // With no cells both counts are 0; raising them to 1 keeps the image at 12 x 52 instead of
        // zero wide, which would be a null image that can be neither painted nor saved.
        QImage sheet(std::max(1, columns) * cellW, titleHeight + std::max(1, rows) * cellH,
                     QImage::Format_RGB32);
        sheet.fill(QColor(236, 236, 236));
        QPainter p(&sheet);
        p.setFont(labelFont());
        p.setPen(Qt::black);
        p.drawText(QRect(padding, 0, sheet.width(), titleHeight), Qt::AlignVCenter, m_title);
        // Cell 13 in a grid of 10 columns goes to column 3 of row 1. Using m_columns here instead
        // of the reduced count changes nothing: when it exceeds the number of cells, they all lie
        // in row 0 anyway.
        for (std::size_t i = 0; i < m_cells.size(); ++i) {
            const int x =
                static_cast<int>(i % static_cast<std::size_t>(m_columns)) * cellW + padding;
            const int y = titleHeight +
                          static_cast<int>(i / static_cast<std::size_t>(m_columns)) * cellH +
                          padding;
            const Cell& c = m_cells[i];
            p.drawText(QRect(x, y, cellW, labelHeight), Qt::AlignLeft | Qt::AlignTop, c.label);
            // The whole factor together with the fast transformation turns each source pixel into
            // an exact square of m_zoom pixels a side; smoothing would blur the single-pixel edges
            // the sheets are meant to show.
            const QImage big = c.picture.scaled(c.picture.size() * m_zoom, Qt::IgnoreAspectRatio,
                                                Qt::FastTransformation);
            p.drawImage(x, y + labelHeight, big);
        }
        return sheet;
    }

private:
    struct Cell {
        QString label;
        QImage picture;
    };
    static constexpr int padding = 6;
    static constexpr int labelHeight = 16;
    static constexpr int titleHeight = 24;

    // Both render and labelWidth take their font from here, so the measured width is the drawn
    // width. The size is given in pixels because labelHeight is too; points would vary with the
    // screen's resolution.
    static QFont labelFont() {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(11);
        return f;
    }
    static int labelWidth(const QString& label) {
        return QFontMetrics(labelFont()).horizontalAdvance(label);
    }

    QString m_title;
    int m_columns;
    int m_zoom;
    std::vector<Cell> m_cells;
};

// Where the sheets are written.
class Gallery {
public:
    explicit Gallery(const QString& folder)
        : m_dir(folder) {
        // Creates missing parent folders as well and accepts a folder that already exists. The
        // result is not looked at: if the folder cannot be made, each save reports its own file.
        QDir().mkpath(folder);
    }

    // The extension picks the PNG format, and a file of the same name is replaced. A failure is
    // reported on stderr and the run goes on, so one bad file does not cost the other sheets.
    void save(const QString& name, const Sheet& sheet) {
        const QString path = m_dir.filePath(name + QStringLiteral(".png"));
        if (!sheet.render().save(path))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        else
            ++m_written;
    }
    // Counts only the files that were really written, so it can be lower than the number of save
    // calls.
    int written() const { return m_written; }
    QString folder() const { return m_dir.absolutePath(); }

private:
    QDir m_dir;
    int m_written = 0;
};

// ---- helpers ----

constexpr Color sheetGround = rgb(236, 236, 236);

// A w x h picture drawn by paint on a canvas over the sheet's ground.
QImage picture(int w, int h, const std::function<void(Canvas&)>& paint) {
    // A new QImage holds undefined pixels, so it is filled first, with the same grey as
    // Sheet::render, and whatever paint leaves out blends into the sheet.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(236, 236, 236));
    QPainter painter(&image);
    Canvas canvas(painter);
    // Runs exactly once and before the function returns, which is why callers can pass lambdas
    // that capture their locals by reference.
    paint(canvas);
    return image;
}

// Draws the widget in the state it has at the moment of the call, together with its visible
// children. The widget need not have been shown. As DrawChildren is the only flag, Qt paints no
// window background, and areas the widget leaves alone keep the sheet's grey.
QImage renderWidget(QWidget& w) {
    QImage image(w.size(), QImage::Format_RGB32);
    image.fill(QColor(236, 236, 236));
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The enum value is the index, so the entries have to follow the order of WallImageMode, and a new
// mode needs an entry here before a loop may reach it.
const char* imageName(WallImageMode m) {
    static const char* const names[] = {"External", "HBlue", "HYellow", "HSilver", "LBtn",
                                        "VBlue",    "RBtn",  "VYellow", "VSilver"};
    return names[static_cast<int>(m)];
}

// A small picture of its own for the external-image wallpapers.
QImage externalImage() {
    // Checks of 4 x 4 pixels: (0, 0) gives an even sum and is yellow, (5, 2) gives 1 + 0 and is
    // blue. The height of 14 is no multiple of 4, so the last row of checks is only 2 pixels high
    // and marks the seam when the picture is tiled.
    QImage image(24, 14, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, ((x / 4 + y / 4) % 2) ? qRgb(60, 120, 200) : qRgb(250, 220, 90));
    return image;
}

// ---- drawing primitives ----

void builtinImages(Gallery& g) {
    Sheet sheet(QStringLiteral("Built-in images (16 x 21), x6"), 8, 6);
    // Starts after External, which has no picture of its own until one is handed over. Stepping
    // through the enum as integers needs its values to be consecutive; the same holds for the
    // other loops of this kind.
    for (int m = static_cast<int>(WallImageMode::HBlue);
         m <= static_cast<int>(WallImageMode::VSilver); ++m)
        sheet.add(imageName(static_cast<WallImageMode>(m)),
                  builtinImage(static_cast<WallImageMode>(m)));
    g.save(QStringLiteral("drawing_builtin_images"), sheet);
}

// The four styles are the inner loop and the sheet has four columns, so each image mode fills one
// row and each style one column. Two special cases follow at the end.
void wallpapers(Gallery& g) {
    const std::pair<WallpaperStyle, const char*> styles[] = {{WallpaperStyle::None, "None"},
                                                             {WallpaperStyle::Center, "Center"},
                                                             {WallpaperStyle::Stretch, "Stretch"},
                                                             {WallpaperStyle::Tile, "Tile"}};
    Sheet sheet(
        QStringLiteral("Wallpaper styles (fill colour colors::Red where the image leaves room)"), 4,
        1);
    for (int m = static_cast<int>(WallImageMode::External);
         m <= static_cast<int>(WallImageMode::VSilver); ++m)
        for (const auto& [style, styleName] : styles) {
            // A new wallpaper for each cell, so no image or style is carried over from the cell
            // before.
            VWallpaper w;
            // The external mode is reached by handing over a picture, the built-in ones by naming
            // the mode.
            if (static_cast<WallImageMode>(m) == WallImageMode::External)
                w.setBitmap(externalImage());
            else
                w.setBitmapMode(static_cast<WallImageMode>(m));
            w.setStyle(style);
            sheet.add(
                QStringLiteral("%1 %2").arg(imageName(static_cast<WallImageMode>(m)), styleName),
                picture(120, 48, [&](Canvas& c) {
                    w.draw(c, {0, 0, 120, 48}, colors::Red);
                }));
        }
    // Nothing is set on this one. The fill is teal instead of red so that the cell cannot be
    // mistaken for one where an image merely leaves room.
    VWallpaper none;
    sheet.add(QStringLiteral("no image"), picture(120, 48, [&](Canvas& c) {
                  none.draw(c, {0, 0, 120, 48}, colors::Teal);
              }));
    VWallpaper big;
    // 24 x 14 is scaled to exactly 200 x 100, ignoring the proportions, so the image exceeds the
    // 120 x 48 area in both directions and centring has to cut it on all sides.
    big.setBitmap(externalImage().scaled(200, 100));
    big.setStyle(WallpaperStyle::Center);
    sheet.add(QStringLiteral("Center, larger image"), picture(120, 48, [&](Canvas& c) {
                  big.draw(c, {0, 0, 120, 48}, colors::Red);
              }));
    g.save(QStringLiteral("drawing_wallpapers"), sheet);

    // A sheet of its own at zoom 1, because a picture 591 wide would set the cell width for all
    // the others. Sixteen bands cannot share 591 pixels evenly (16 x 36 = 576), so this width also
    // shows how the stretching spreads the remainder.
    Sheet window(QStringLiteral("Window background 591 wide, HYellow stretched"), 1, 1);
    VWallpaper yellow;
    yellow.setBitmapMode(WallImageMode::HYellow);
    window.add(QStringLiteral("16 bands"), picture(591, 60, [&](Canvas& c) {
                   yellow.draw(c, {0, 0, 591, 60}, colors::Red);
               }));
    g.save(QStringLiteral("drawing_window_background"), window);
}

void frameStyles(Gallery& g) {
    const std::pair<FrameMode, const char*> modes[] = {{FrameMode::None, "None"},
                                                       {FrameMode::Raise, "Raise"},
                                                       {FrameMode::Lower, "Lower"},
                                                       {FrameMode::LowerBump, "LowerBump"},
                                                       {FrameMode::RaiseBump, "RaiseBump"}};
    Sheet sheet(QStringLiteral("Face frames on colors::Silver (inner face in white), x4"), 5, 4);
    // The five modes are the inner loop and fill the five columns. The four rows are: plain,
    // indent 1, border, border with indent 1.
    for (bool border : {false, true})
        for (int indent : {0, 1})
            for (const auto& [mode, name] : modes) {
                FrameStyle style;
                style.setBorder(border);
                style.setMode(mode);
                style.setIndentH(indent);
                style.setTransparent(false);
                sheet.add(QStringLiteral("%1%2%3").arg(name, border ? " border" : "",
                                                       indent ? " indent 1" : ""),
                          picture(19, 19, [&](Canvas& c) {
                              c.setBrushColor(colors::Silver);
                              // Not const, because drawFrameStyle narrows it to the inner face.
                              // The white fill that follows therefore shows how many pixels the
                              // frame has taken on each side; with the full 19 x 19 rectangle it
                              // would cover the frame.
                              Rect r{0, 0, 19, 19};
                              drawFrameStyle(c, r, style);
                              c.fillRect(r, colors::White);
                          }));
            }
    g.save(QStringLiteral("drawing_frame_styles"), sheet);
}

void text3D(Gallery& g) {
    Sheet sheet(QStringLiteral("3D text: modes and the nine placements, x2"), 3, 2);
    const std::pair<Font3DMode, const char*> modes[] = {{Font3DMode::Flat, "Flat"},
                                                        {Font3DMode::Raised, "Raised"},
                                                        {Font3DMode::Lowered, "Lowered"}};
    // Three modes fill the first row of the three columns, so the placements below start on a new
    // row. The alignment is left as a new Font3DStyle has it.
    for (const auto& [mode, name] : modes) {
        Font3DStyle style;
        style.setBackColor(rgb(225, 225, 225));
        style.setMode(mode);
        sheet.add(name, picture(100, 20, [&](Canvas& c) {
                      c.setFont(Font{defaultFontFace(), colors::Black});
                      drawText3D(c, style, QStringLiteral("Caption"), {0, 0, 100, 20});
                  }));
    }
    // Goes through the placements as on a numeric keypad: 7 8 9, then 4 5 6, then 1 2 3, so each
    // cell lies in the sheet where its text lies in the cell. With a = 7 and k = 2 it is Num9. The
    // label prints the enum value, which matches the name as long as Num1 is 1.
    for (int a = static_cast<int>(VAlign::Num7); a >= static_cast<int>(VAlign::Num1); a -= 3)
        for (int k = 0; k < 3; ++k) {
            Font3DStyle style;
            style.setAlignment(static_cast<VAlign>(a + k));
            sheet.add(QStringLiteral("VAlign::Num%1").arg(a + k), picture(100, 30, [&](Canvas& c) {
                          c.setFont(Font{defaultFontFace(), colors::Navy});
                          drawText3D(c, style, QStringLiteral("Text"), {0, 0, 100, 30});
                      }));
        }
    g.save(QStringLiteral("drawing_text3d"), sheet);
}

// ---- built-in glyphs ----

void Glyphs(Gallery& g) {
    // The title spells out the range while the loop follows glyphCount, so a change to the number
    // of glyphs has to be made in the title too.
    Sheet sheet(QStringLiteral("Built-in glyphs 0 to 29 (shadowed, offset 1), x4"), 10, 4);
    for (int n = 0; n < glyphCount; ++n)
        sheet.add(QString::number(n), picture(18, 18, [&](Canvas& c) {
                      c.fillRect({0, 0, 18, 18}, colors::Silver);
                      drawGlyphShadowed(c, 0, 0, rgb(217, 217, 217), colors::Black, n, 1);
                  }));
    g.save(QStringLiteral("drawing_glyphs"), sheet);
}

// ---- buttons ----

enum class Look { Normal, Detected, Pressed, Disabled };

// There is no default case, so the compiler can warn when a new Look is not handled. The return
// after the switch covers values outside the enum.
const char* lookName(Look look) {
    switch (look) {
    case Look::Normal:
        return "normal";
    case Look::Detected:
        return "detected";
    case Look::Pressed:
        return "pressed";
    case Look::Disabled:
        return "disabled";
    }
    return "";
}

// Puts a button that is already set up into one look. There is no way back to normal here, so
// callers use a new button for each look.
void show(VButton& b, Look look) {
    switch (look) {
    case Look::Normal:
        break;
    case Look::Detected: {
        // Stands in for a real pointer, which an offscreen run does not have. sendEvent delivers
        // the event before it returns, so the event can live on the stack and the button has
        // changed by the time it is rendered.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&b, &enter);
        break;
    }
    case Look::Pressed:
        b.setPressed(true);
        break;
    case Look::Disabled:
        b.setEnabled(false);
        break;
    }
}

// The tool button of the windows: bordered, raised, on the left button stripes.
void makeToolButton(VButton& b, int w, int h) {
    // Sets the common starting point. Callers change details only after this call, as the RBtn and
    // red detect colour rows do; settings made before it would be overwritten.
    b.resize(w, h);
    b.frameStyle().setBorder(true);
    b.frameStyle().setMode(FrameMode::Raise);
    b.frameStyle().setTransparent(true);
    b.wallpaper().setBitmapMode(WallImageMode::LBtn);
    b.font3DStyle().setMode(Font3DMode::Lowered);
    b.font3DStyle().setShadowDelta(1);
    b.font3DStyle().setAlignment(VAlign::Num5);
    b.font3DStyle().setDetectColor(colors::Blue);
    b.setDetectMouse(true);
    // The slot does nothing, but it makes clicked a connected signal. That is what sets these
    // buttons apart from the caption plates in buttons, which connect nothing.
    QObject::connect(&b, &VButton::clicked, [] {});
}

using ButtonSetup = std::function<void(VButton&)>;

// Adds four cells in the order of Look. The looks sheet has four columns, so each call fills
// exactly one row. The setup runs once per look, on a new button each time, and before show, so
// that the look is applied last.
void buttonRow(Sheet& sheet, QWidget& host, const QString& name, const ButtonSetup& setup) {
    for (Look look : {Look::Normal, Look::Detected, Look::Pressed, Look::Disabled}) {
        auto* b = new VButton(&host); // owned by the host
        setup(*b);
        show(*b, look);
        sheet.add(QStringLiteral("%1, %2").arg(name, lookName(look)), renderWidget(*b));
        // Deleted here so that buttons do not pile up in the host and none outlives what its setup
        // pointed it to. Deleting a child takes it off its parent's list, so the host will not
        // delete it again.
        delete b;
    }
}

void buttons(Gallery& g) {
    QWidget host; // stands in for the window the buttons lie in
    // Matters for the last row, whose buttons are given no colour of their own and follow that of
    // the parent.
    setControlColor(host, rgb(255, 255, 220));
    // The buttons get a pointer to this list, so it has to outlive them. It is destroyed before
    // the host, which is fine because buttonRow has deleted its buttons by then.
    ImageList images(12, 12);
    // The order gives the indexes used further down: 0 red, 1 green, 2 grey, 3 blue.
    for (const QColor& c :
         {QColor(200, 30, 30), QColor(30, 160, 30), QColor(120, 120, 120), QColor(30, 30, 200)}) {
        QImage image(12, 12, QImage::Format_ARGB32);
        // Clears the undefined pixels of the new image and leaves the corners around the disc
        // transparent, so the button's face shows through.
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setBrush(c);
        p.setPen(Qt::NoPen);
        p.drawEllipse(1, 1, 10, 10);
        images.add(image);
    }

    Sheet looks(QStringLiteral("VButton looks: normal, detected, pressed, disabled, x3"), 4, 3);
    buttonRow(looks, host, QStringLiteral("default 81x17"), [](VButton& b) {
        b.setCaption(QStringLiteral("Button"));
        b.setColor(colors::Silver);
        b.setDetectMouse(true);
        QObject::connect(&b, &VButton::clicked, [] {});
    });
    buttonRow(looks, host, QStringLiteral("tool 17x17 +"), [](VButton& b) {
        makeToolButton(b, 17, 17);
        b.setCaption(QStringLiteral("+"));
    });
    buttonRow(looks, host, QStringLiteral("tool 33x17 >>"), [](VButton& b) {
        makeToolButton(b, 33, 17);
        b.setCaption(QStringLiteral(">>"));
        b.font3DStyle().setDetectColor(colors::Red);
    });
    buttonRow(looks, host, QStringLiteral("tool 53x17 about"), [](VButton& b) {
        makeToolButton(b, 53, 17);
        b.setCaption(QStringLiteral("about"));
    });
    buttonRow(looks, host, QStringLiteral("tool 19x19 indent 1, glyph 3"), [](VButton& b) {
        makeToolButton(b, 19, 19);
        b.frameStyle().setIndentH(1);
        b.setImageNo(3);
    });
    buttonRow(looks, host, QStringLiteral("glyph 20, RBtn"), [](VButton& b) {
        makeToolButton(b, 21, 21);
        b.wallpaper().setBitmapMode(WallImageMode::RBtn);
        b.setImageNo(20);
    });
    buttonRow(looks, host, QStringLiteral("shortcut caption"), [](VButton& b) {
        b.resize(120, 19);
        b.setColor(colors::Teal);
        b.setCaption(QStringLiteral("Save"));
        b.setShortCut(16449);
        b.setDetectMouse(true);
        QObject::connect(&b, &VButton::clicked, [] {});
    });
    buttonRow(looks, host, QStringLiteral("image list"), [&images](VButton& b) {
        b.resize(81, 19);
        b.setColor(colors::Silver);
        b.frameStyle().setMode(FrameMode::Raise);
        b.setCaption(QStringLiteral("Images"));
        b.images().setImageList(&images);
        b.images().setAlign(VAlign::Num4);
        // A different disc for each state makes a mix-up visible at once: blue when active, green
        // when inactive, red when pressed, grey when disabled.
        b.images().setIndexActive(3);
        b.images().setIndexInActive(1);
        b.images().setIndexPressed(0);
        b.images().setIndexDisable(2);
        b.setDetectMouse(true);
        QObject::connect(&b, &VButton::clicked, [] {});
    });
    // Deliberately without setColor: it would replace the host's colour that this row is there to
    // show.
    buttonRow(looks, host, QStringLiteral("parent's colour"), [](VButton& b) {
        b.setCaption(QStringLiteral("follows"));
        b.setDetectMouse(true);
        QObject::connect(&b, &VButton::clicked, [] {});
    });
    g.save(QStringLiteral("buttons"), looks);

    Sheet plates(QStringLiteral("Caption plates (nothing connected to clicked), x3"), 3, 3);
    // Does the same as buttonRow for a single cell: no look is applied and clicked stays
    // unconnected, as the title of the sheet says.
    const auto plate = [&](const QString& name, const ButtonSetup& setup) {
        auto* b = new VButton(&host);
        setup(*b);
        plates.add(name, renderWidget(*b));
        delete b;
    };
    plate(QStringLiteral("Flat text, Num4, on RGB(225,225,225)"), [](VButton& b) {
        b.resize(90, 17);
        b.setColor(rgb(225, 225, 225));
        b.font3DStyle().setMode(Font3DMode::Flat);
        b.font3DStyle().setAlignment(VAlign::Num4);
        b.setCaption(QStringLiteral("User name"));
    });
    plate(QStringLiteral("Lowered text, Num5, Lower frame"), [](VButton& b) {
        b.resize(90, 17);
        b.setColor(rgb(225, 225, 225));
        b.frameStyle().setMode(FrameMode::Lower);
        b.font3DStyle().setAlignment(VAlign::Num5);
        b.setCaption(QStringLiteral("Group"));
    });
    plate(QStringLiteral("status plate, red"), [](VButton& b) {
        b.resize(140, 17);
        b.setColor(colors::Red);
        b.font3DStyle().setMode(Font3DMode::Flat);
        b.font3DStyle().setAlignment(VAlign::Num4);
        b.setCaptionFont(Font{defaultFontFace(), colors::White});
        b.setCaption(QStringLiteral("not connected"));
    });
    g.save(QStringLiteral("caption_plates"), plates);
}

// ---- panels, shadows, frames and labels ----

// A plain panel of one colour that holds the controls of a picture.
VPanel* groundPanel(QWidget* parent, Color color, int w, int h) {
    // The panel belongs to parent. The outer bevel is switched off so that the colour reaches the
    // edges. Callers render this panel and not its parent, so its size is the size of the picture.
    auto* panel = new VPanel(parent);
    panel->bevelOuter().setStyle(PanelBevelStyle::None);
    panel->setColor(color);
    panel->resize(w, h);
    return panel;
}

// Indexed by the enum value like imageName, so the order has to follow PanelBorderStyle; the loop
// in panels stops at Flat, the last entry.
const char* borderName(PanelBorderStyle s) {
    static const char* const names[] = {"None", "Lowered", "Raised", "Round", "Flat"};
    return names[static_cast<int>(s)];
}

// The same rule for PanelBevelStyle, with FlatDkShadow as the last entry.
const char* bevelName(PanelBevelStyle s) {
    static const char* const names[] = {"None", "Lowered",     "Raised",     "Groove",
                                        "Bump", "FlatHiLight", "FlatShadow", "FlatDkShadow"};
    return names[static_cast<int>(s)];
}

void panels(Gallery& g) {
    using S = PanelSide;
    // One full set and two that leave out a single side, first the top and then the left. Three
    // sets for three columns give each border style a row.
    const std::pair<PanelSides, const char*> sideSets[] = {
        {PanelSides::all(), "all sides"},
        {PanelSides{S::Left, S::Right, S::Bottom}, "left, right, bottom"},
        {PanelSides{S::Right, S::Top, S::Bottom}, "right, top, bottom"}};

    Sheet borders(QStringLiteral("VPanel borders (bevels None, face RGB(225,225,225)), x3"), 3, 3);
    for (int b = 0; b <= static_cast<int>(PanelBorderStyle::Flat); ++b)
        for (const auto& [sides, sideName] : sideSets) {
            VPanel panel;
            panel.resize(48, 32);
            panel.setColor(rgb(225, 225, 225));
            // A new panel comes with an outer bevel, which would mix with the border that is to be
            // judged here.
            panel.bevelOuter().setStyle(PanelBevelStyle::None);
            panel.border().setStyle(static_cast<PanelBorderStyle>(b));
            panel.border().setSides(sides);
            borders.add(QStringLiteral("%1, %2").arg(borderName(static_cast<PanelBorderStyle>(b)),
                                                     sideName),
                        renderWidget(panel));
        }
    g.save(QStringLiteral("panel_borders"), borders);

    Sheet bevels(
        QStringLiteral("VPanel outer bevels, depth 1 and 2 (depth 2 with spaces 1 and 1), x3"), 4,
        3);
    // Two depths per style in four columns put two styles in each row, with the depths of one
    // style side by side.
    for (int v = 0; v <= static_cast<int>(PanelBevelStyle::FlatDkShadow); ++v)
        for (int depth : {1, 2}) {
            VPanel panel;
            panel.resize(48, 32);
            panel.setColor(rgb(225, 225, 225));
            panel.bevelOuter().setStyle(static_cast<PanelBevelStyle>(v));
            panel.bevelOuter().setDepth(depth);
            // Gives spaces of 0 at depth 1 and of 1 at depth 2, so each style appears once without
            // gaps and once with them.
            panel.bevelOuter().setSpaceOuter(depth - 1);
            panel.bevelOuter().setSpaceInner(depth - 1);
            bevels.add(QStringLiteral("%1, depth %2")
                           .arg(bevelName(static_cast<PanelBevelStyle>(v)))
                           .arg(depth),
                       renderWidget(panel));
        }
    g.save(QStringLiteral("panel_bevels"), bevels);

    Sheet mixed(QStringLiteral("VPanel combinations and wallpapers, x2"), 3, 2);
    // The setup runs after the common size and colour and may override both. Children it creates
    // belong to the panel and are destroyed with it, after the picture has been taken.
    const auto add = [&](const QString& name, const std::function<void(VPanel&)>& setup) {
        VPanel panel;
        panel.resize(80, 48);
        panel.setColor(rgb(225, 225, 225));
        setup(panel);
        mixed.add(name, renderWidget(panel));
    };
    add(QStringLiteral("Raised border, Lowered inner bevel"), [](VPanel& p) {
        p.border().setStyle(PanelBorderStyle::Raised);
        p.bevelOuter().setStyle(PanelBevelStyle::None);
        p.bevelInner().setStyle(PanelBevelStyle::Lowered);
    });
    // The style of the outer bevel is not set, so the raised bevel named in the label is the one a
    // new panel starts with.
    add(QStringLiteral("Flat border, Raised bevel depth 2, space 1"), [](VPanel& p) {
        p.border().setStyle(PanelBorderStyle::Flat);
        p.bevelOuter().setDepth(2);
        p.bevelOuter().setSpaceOuter(1);
    });
    add(QStringLiteral("window background: HYellow stretched"), [](VPanel& p) {
        p.bevelOuter().setStyle(PanelBevelStyle::None);
        p.wallpaper().setBitmapMode(WallImageMode::HYellow);
    });
    add(QStringLiteral("HBlue stretched in a Flat border"), [](VPanel& p) {
        p.bevelOuter().setStyle(PanelBevelStyle::None);
        p.border().setStyle(PanelBorderStyle::Flat);
        p.wallpaper().setBitmapMode(WallImageMode::HBlue);
    });
    // No style is set in any of the three wallpaper cells. Going by their labels, an unset style
    // stretches a built-in image and tiles one passed to setBitmap.
    add(QStringLiteral("external image tiled"), [](VPanel& p) {
        p.bevelOuter().setStyle(PanelBevelStyle::None);
        p.border().setStyle(PanelBorderStyle::Flat);
        p.wallpaper().setBitmap(externalImage());
    });
    add(QStringLiteral("aligned children in the inner rectangle"), [](VPanel& p) {
        p.border().setStyle(PanelBorderStyle::Flat);
        p.bevelOuter().setStyle(PanelBevelStyle::None);
        p.show(); // lays the children out as they are aligned
        auto* top = new VPanel(&p);
        top->resize(10, 12);
        top->setColor(colors::Aqua);
        top->setAlign(Align::Top);
        auto* left = new VPanel(&p);
        left->resize(16, 10);
        left->setColor(colors::Yellow);
        left->setAlign(Align::Left);
        // Gets no size because its alignment leaves it the room that the top and left panels do
        // not take; it is therefore aligned last.
        auto* client = new VPanel(&p);
        client->setColor(colors::White);
        client->setAlign(Align::Client);
    });
    g.save(QStringLiteral("panel_combinations"), mixed);
}

void shadows(Gallery& g) {
    Sheet sheet(QStringLiteral("VShadow beside a flat-bordered panel, x3"), 3, 3);
    const auto add = [&](const QString& name, Color ground, int borderSize, int delta) {
        QWidget host;
        VPanel* plate = groundPanel(&host, ground, 70, 50);
        // Created before the panel because Qt stacks siblings in the order of creation. The other
        // way round the shadow would lie over the panel.
        auto* shadow = new VShadow(plate);
        shadow->setBorderSize(borderSize);
        auto* panel = new VPanel(plate);
        panel->bevelOuter().setStyle(PanelBevelStyle::None);
        panel->border().setStyle(PanelBorderStyle::Flat);
        panel->setColor(rgb(225, 225, 225));
        // The panel ends at x = 56 and y = 36, which leaves 14 pixels of ground to the right and
        // below, more than the largest offset of 10 used here.
        panel->setGeometry(8, 8, 48, 28);
        shadow->setDeltaShadow(delta);
        // Comes after setGeometry, so the shadow is tied to a panel that already lies in its final
        // place.
        shadow->setParentControl(panel);
        sheet.add(name, renderWidget(*plate));
    };
    add(QStringLiteral("on colors::Yellow, 6 rings, offset 6"), colors::Yellow, 6, 6);
    add(QStringLiteral("on HYellow's window colour"), rgb(255, 255, 220), 6, 6);
    add(QStringLiteral("on colors::Teal"), colors::Teal, 6, 6);
    add(QStringLiteral("3 rings, offset 6"), colors::Yellow, 3, 6);
    add(QStringLiteral("1 ring, offset 3"), colors::Yellow, 1, 3);
    add(QStringLiteral("6 rings, offset 10"), colors::Yellow, 6, 10);

    QWidget host;
    VPanel* plate = groundPanel(&host, colors::Yellow, 70, 50);
    auto* shadow = new VShadow(plate);
    // Without a control to follow, the shadow needs a place of its own; this one leaves 8 pixels
    // of ground on each side.
    shadow->setGeometry(8, 8, 54, 34);
    sheet.add(QStringLiteral("without a control: the whole shadow"), renderWidget(*plate));
    g.save(QStringLiteral("shadows"), sheet);
}

void frames(Gallery& g) {
    Sheet sheet(QStringLiteral("VFrame around a drop-down list (cuts 2, 3, 3, 3), x3"), 2, 3);
    for (BorderStyle style : {BorderStyle::Single, BorderStyle::None}) {
        // The inner loop fills the two columns, cut and uncut, and the border styles make the two
        // rows.
        for (bool cut : {true, false}) {
            QWidget host;
            VPanel* plate = groundPanel(&host, rgb(225, 225, 225), 120, 31);
            auto* frame = new VFrame(plate);
            frame->setGeometry(8, 8, 104, 15);
            auto* list = new QComboBox(frame);
            list->addItem(QStringLiteral("<manual path>"));
            // The fixed height and the cuts belong together: 21 less 3 above and 3 below is 15,
            // the height of the frame. Qt clips a child to its parent, which is how the list's own
            // edge disappears.
            list->setFixedHeight(21);
            if (cut) {
                frame->setCutLeft(2);
                frame->setCutRight(3);
                frame->setCutTop(3);
                frame->setCutBottom(3);
            } else {
                // The frame grows to the list's 21 pixels and then ends at y = 29, still inside
                // the plate of 31.
                frame->fitChild();
            }
            frame->setBorderStyle(style);
            // Showing the host delivers the geometry events that Qt holds back from hidden
            // widgets, so the frame and its list are settled before the picture is taken.
            host.show();
            sheet.add(QStringLiteral("%1, %2").arg(style == BorderStyle::Single ? "Single" : "None",
                                                   cut ? "cut"
                                                       : "no cuts (frame takes the list's height)"),
                      renderWidget(*plate));
        }
    }
    g.save(QStringLiteral("frames"), sheet);
}

void labels(Gallery& g) {
    Sheet sheet(QStringLiteral("VLabel looks: normal, detected, pressed, disabled, x3"), 4, 3);
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 0));
    // The painter is a temporary that ends with this statement, so the picture is no longer being
    // painted on when the labels receive it.
    QPainter(&picture).fillRect(4, 4, 8, 8, QColor(255, 255, 255));

    // Does for labels what buttonRow does for buttons, with a new host for each look that also
    // cleans up the plate and the label. The setup sees a red bold font and both mouse options
    // already on and can change them.
    const auto row = [&](const QString& name, const std::function<void(VLabel&)>& setup) {
        for (Look look : {Look::Normal, Look::Detected, Look::Pressed, Look::Disabled}) {
            QWidget host;
            VPanel* plate = groundPanel(&host, colors::White, 100, 19);
            auto* label = new VLabel(plate);
            Font font = label->captionFont();
            font.color = colors::Red;
            font.face.setBold(true);
            label->setCaptionFont(font);
            label->setDetectMouse(true);
            label->setCanClick(true);
            setup(*label);
            // The size given to groundPanel was only provisional. A setup may change the label's
            // size, as the auto size row does, and the plate has to match it so that nothing is
            // cut off or left over.
            plate->resize(label->size());
            if (look == Look::Disabled)
                label->setEnabled(false);
            // A pressed label receives the enter event first and then the press, in the order a
            // real mouse would cause. No release follows, so it is still held down when it is
            // rendered.
            if (look == Look::Detected || look == Look::Pressed) {
                QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
                QCoreApplication::sendEvent(label, &enter);
            }
            if (look == Look::Pressed) {
                QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1),
                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(label, &press);
            }
            sheet.add(QStringLiteral("%1, %2").arg(name, lookName(look)), renderWidget(*plate));
        }
    };
    row(QStringLiteral("centred"), [](VLabel& l) { l.setCaption(QStringLiteral("Database")); });
    row(QStringLiteral("left"), [](VLabel& l) {
        l.setCaption(QStringLiteral("Privileges"));
        l.setAlignment(Alignment::LeftJustify);
    });
    row(QStringLiteral("right"), [](VLabel& l) {
        l.setCaption(QStringLiteral("Users"));
        l.setAlignment(Alignment::RightJustify);
    });
    row(QStringLiteral("picture, left"), [&](VLabel& l) {
        l.setCaption(QStringLiteral("Objects"));
        l.setAlignment(Alignment::LeftJustify);
        l.setImage(picture);
    });
    row(QStringLiteral("picture, centred"), [&](VLabel& l) {
        l.setCaption(QStringLiteral("Objects"));
        l.setImage(picture);
    });
    row(QStringLiteral("aqua on black, auto size"), [](VLabel& l) {
        // Starts from the font that row has set and changes only the colour, so the text stays
        // bold.
        Font font = l.captionFont();
        font.color = colors::Aqua;
        l.setCaptionFont(font);
        l.setAutoSize(true);
        l.setCaption(QStringLiteral("user name"));
    });
    // Sets the object name but no caption, to show the name standing in for the missing text.
    row(QStringLiteral("no caption: its name"),
        [](VLabel& l) { l.setObjectName(QStringLiteral("usersTitle")); });
    g.save(QStringLiteral("labels"), sheet);
}

// A strip of the main window put together: background wallpaper, group
// panels with shadows, a title label and a framed drop-down list.
void composition(Gallery& g) {
    Sheet sheet(QStringLiteral("Panels, shadows, labels and a frame together, x2"), 1, 2);
    QWidget window;
    window.resize(300, 90);
    setControlColor(window, colors::Yellow);
    auto* background = new VPanel(&window);
    background->bevelOuter().setStyle(PanelBevelStyle::None);
    background->wallpaper().setBitmapMode(WallImageMode::HYellow);
    background->setAlign(Align::Client);
    // The window is shown only at the end, so the background is given its size directly instead of
    // waiting for the alignment to take effect.
    background->resize(window.size());

    // Creates the shadow before the panel so that the panel lies on top, and ties them together
    // once the panel is in place. Both belong to background. Later groups, shadows included, lie
    // over earlier ones.
    const auto group = [&](QRect place, PanelSides sides, Color color) {
        auto* shadow = new VShadow(background);
        auto* panel = new VPanel(background);
        panel->bevelOuter().setStyle(PanelBevelStyle::None);
        panel->border().setStyle(PanelBorderStyle::Flat);
        panel->border().setSides(sides);
        panel->setColor(color);
        panel->setGeometry(place);
        shadow->setParentControl(panel);
        return panel;
    };
    VPanel* status = group(QRect(8, 8, 193, 21), PanelSides::all(), rgb(225, 225, 225));
    auto* title = new VLabel(status);
    title->setGeometry(0, 0, 81, 21);
    Font font = title->captionFont();
    font.color = colors::Red;
    font.face.setBold(true);
    title->setCaptionFont(font);
    title->setCaption(QStringLiteral("Database"));

    using S = PanelSide;
    VPanel* path = group(QRect(9, 40, 280, 29), PanelSides::all(), rgb(225, 225, 225));
    auto* frame = new VFrame(path);
    // The same fit as in frames: the cuts of 3 and 3 reduce the list's 21 pixels to the frame's
    // 15.
    frame->setGeometry(36, 9, 152, 15);
    auto* list = new QComboBox(frame);
    list->addItem(QStringLiteral("<manual path>"));
    list->setFixedHeight(21);
    frame->setCutLeft(2);
    frame->setCutRight(3);
    frame->setCutTop(3);
    frame->setCutBottom(3);
    frame->setBorderStyle(BorderStyle::Single);
    // Starts at y = 68 while the panel above ends after row 68 (40 + 29 = 69), so the two share
    // one row. With its top side left open, this group looks like a tab hanging from that panel.
    group(QRect(9, 68, 60, 13), PanelSides{S::Left, S::Right, S::Bottom}, colors::White);
    // Shown only after everything is in place, so that children and layout are complete when the
    // window is rendered.
    window.show();
    sheet.add(QStringLiteral("main window strip"), renderWidget(window));
    g.save(QStringLiteral("composition"), sheet);
}

} // namespace wdx::controls::gallery

int main(int argc, char* argv[]) {
    // Has to happen before QApplication is constructed, because that is when Qt picks its
    // platform. A value set by the user wins, so the gallery can also be run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Needed before the first widget or font metric. The event loop is never started: the sheets
    // rely on direct calls and on events sent synchronously.
    QApplication app(argc, argv);
    using namespace wdx::controls::gallery;
    // The argument arrives in the system's local encoding. A relative folder is taken from the
    // current directory, and the closing message prints it as an absolute path.
    Gallery gallery(argc > 1 ? QString::fromLocal8Bit(argv[1])
                             : QStringLiteral(WARDEX_GALLERY_DIR));

    // drawing primitives and glyphs
    builtinImages(gallery);
    // The families share only the gallery and write files with different names, so their order
    // does not matter and any of them can be left out while working on another.
    wallpapers(gallery);
    frameStyles(gallery);
    text3D(gallery);
    Glyphs(gallery);
    // controls
    buttons(gallery);
    panels(gallery);
    shadows(gallery);
    composition(gallery);
    // shadow
    frames(gallery);
    labels(gallery);

    // A complete run reports 15 sheets. The exit code is 0 even when files could not be written,
    // so a lower number here and the messages on stderr are the signs of a failure.
    std::printf("%d sheets written to %s\n", gallery.written(), qPrintable(gallery.folder()));
    return 0;
}
