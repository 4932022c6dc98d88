// Renders the decorated controls in their main looks into PNG files so that a
// person can look at them. One function per family of controls writes its
// sheets; main lists the families.
//
//   wardex_gallery [output folder]      (default: <build>/gallery)

#include "controls/GraphLtr.h"
#include "controls/ImageList.h"
#include "controls/VControl_button.h"
#include "controls/graphlib.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QPainter>

#include <cstdio>
#include <functional>
#include <vector>

namespace wdx::gallery {

// A grid of labelled cells, each holding one picture enlarged by a whole
// factor without smoothing so that single pixels stay visible.
class Sheet {
public:
    Sheet(QString title, int columns, int zoom)
        : m_title(std::move(title))
        , m_columns(columns)
        , m_zoom(zoom) {}

    void Add(const QString& label, const QImage& picture) { m_cells.push_back({label, picture}); }

    QImage Render() const {
        int cellW = 0;
        int cellH = 0;
        for (const Cell& c : m_cells) {
            cellW = std::max({cellW, c.picture.width() * m_zoom, LabelWidth(c.label)});
            cellH = std::max(cellH, c.picture.height() * m_zoom);
        }
        cellW += 2 * padding;
        cellH += labelHeight + 2 * padding;
        const int rows = (static_cast<int>(m_cells.size()) + m_columns - 1) / m_columns;
        const int columns = std::min(m_columns, static_cast<int>(m_cells.size()));
        QImage sheet(std::max(1, columns) * cellW, titleHeight + std::max(1, rows) * cellH,
                     QImage::Format_RGB32);
        sheet.fill(QColor(236, 236, 236));
        QPainter p(&sheet);
        p.setFont(LabelFont());
        p.setPen(Qt::black);
        p.drawText(QRect(padding, 0, sheet.width(), titleHeight), Qt::AlignVCenter, m_title);
        for (std::size_t i = 0; i < m_cells.size(); ++i) {
            const int x =
                static_cast<int>(i % static_cast<std::size_t>(m_columns)) * cellW + padding;
            const int y = titleHeight +
                          static_cast<int>(i / static_cast<std::size_t>(m_columns)) * cellH +
                          padding;
            const Cell& c = m_cells[i];
            p.drawText(QRect(x, y, cellW, labelHeight), Qt::AlignLeft | Qt::AlignTop, c.label);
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

    static QFont LabelFont() {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(11);
        return f;
    }
    static int LabelWidth(const QString& label) {
        return QFontMetrics(LabelFont()).horizontalAdvance(label);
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
        QDir().mkpath(folder);
    }

    void Save(const QString& name, const Sheet& sheet) {
        const QString path = m_dir.filePath(name + QStringLiteral(".png"));
        if (!sheet.Render().save(path))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        else
            ++m_written;
    }
    int Written() const { return m_written; }
    QString Folder() const { return m_dir.absolutePath(); }

private:
    QDir m_dir;
    int m_written = 0;
};

// ---- helpers ----

constexpr TColor sheetGround = RGB(236, 236, 236);

// A w x h picture drawn by paint on a canvas over the sheet's ground.
QImage Picture(int w, int h, const std::function<void(TCanvas&)>& paint) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(236, 236, 236));
    QPainter painter(&image);
    TCanvas canvas(painter);
    paint(canvas);
    return image;
}

QImage RenderWidget(QWidget& w) {
    QImage image(w.size(), QImage::Format_RGB32);
    image.fill(QColor(236, 236, 236));
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

const char* ImageName(TWallImageMode m) {
    static const char* const names[] = {"wi_External", "wi_HBlue",   "wi_HYellow",
                                        "wi_HSilver",  "wi_LBTN",    "wi_VBlue",
                                        "wi_RBTN",     "wi_VYellow", "wi_VSilver"};
    return names[m];
}

// A small picture of its own for the external-image wallpapers.
QImage ExternalImage() {
    QImage image(24, 14, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, ((x / 4 + y / 4) % 2) ? qRgb(60, 120, 200) : qRgb(250, 220, 90));
    return image;
}

// ---- graphlib ----

void BuiltinImages(Gallery& g) {
    Sheet sheet(QStringLiteral("Built-in images (16 x 21), x6"), 8, 6);
    for (int m = wi_HBlue; m <= wi_VSilver; ++m)
        sheet.Add(ImageName(static_cast<TWallImageMode>(m)),
                  BuiltinImage(static_cast<TWallImageMode>(m)));
    g.Save(QStringLiteral("graphlib_builtin_images"), sheet);
}

void Wallpapers(Gallery& g) {
    const std::pair<TWallpaperStyle, const char*> styles[] = {
        {wpNone, "wpNone"}, {wpCenter, "wpCenter"}, {wpStretch, "wpStretch"}, {wpTile, "wpTile"}};
    Sheet sheet(QStringLiteral("Wallpaper styles (fill colour clRed where the image leaves room)"),
                4, 1);
    for (int m = wi_External; m <= wi_VSilver; ++m)
        for (const auto& [style, styleName] : styles) {
            TVWallpaper w;
            if (m == wi_External)
                w.SetBitmap(ExternalImage());
            else
                w.SetBitmapMode(static_cast<TWallImageMode>(m));
            w.SetStyle(style);
            sheet.Add(
                QStringLiteral("%1 %2").arg(ImageName(static_cast<TWallImageMode>(m)), styleName),
                Picture(120, 48, [&](TCanvas& c) {
                    w.Draw(c, {0, 0, 120, 48}, clRed);
                }));
        }
    TVWallpaper none;
    sheet.Add(QStringLiteral("no image"), Picture(120, 48, [&](TCanvas& c) {
                  none.Draw(c, {0, 0, 120, 48}, clTeal);
              }));
    TVWallpaper big;
    big.SetBitmap(ExternalImage().scaled(200, 100));
    big.SetStyle(wpCenter);
    sheet.Add(QStringLiteral("wpCenter, larger image"), Picture(120, 48, [&](TCanvas& c) {
                  big.Draw(c, {0, 0, 120, 48}, clRed);
              }));
    g.Save(QStringLiteral("graphlib_wallpapers"), sheet);

    Sheet window(QStringLiteral("Window background 591 wide, wi_HYellow stretched"), 1, 1);
    TVWallpaper yellow;
    yellow.SetBitmapMode(wi_HYellow);
    window.Add(QStringLiteral("16 bands"), Picture(591, 60, [&](TCanvas& c) {
                   yellow.Draw(c, {0, 0, 591, 60}, clRed);
               }));
    g.Save(QStringLiteral("graphlib_window_background"), window);
}

void FrameStyles(Gallery& g) {
    const std::pair<TFrameMode, const char*> modes[] = {{fm_None, "fm_None"},
                                                        {fm_Raise, "fm_Raise"},
                                                        {fm_Lower, "fm_Lower"},
                                                        {fm_LowerBump, "fm_LowerBump"},
                                                        {fm_RaiseBump, "fm_RaiseBump"}};
    Sheet sheet(QStringLiteral("Face frames on clSilver (inner face in white), x4"), 5, 4);
    for (bool border : {false, true})
        for (int indent : {0, 1})
            for (const auto& [mode, name] : modes) {
                TFrameStyle style;
                style.SetBorder(border);
                style.SetMode(mode);
                style.SetIndent_H(indent);
                style.SetTransparent(false);
                sheet.Add(QStringLiteral("%1%2%3").arg(name, border ? " border" : "",
                                                       indent ? " indent 1" : ""),
                          Picture(19, 19, [&](TCanvas& c) {
                              c.SetBrushColor(clSilver);
                              TRect r{0, 0, 19, 19};
                              DrawFrameStyle(c, r, style);
                              c.FillRect(r, clWhite);
                          }));
            }
    g.Save(QStringLiteral("graphlib_frame_styles"), sheet);
}

void Text3D(Gallery& g) {
    Sheet sheet(QStringLiteral("3D text: modes and the nine placements, x2"), 3, 2);
    const std::pair<TFont3DMode, const char*> modes[] = {
        {fs_Flat, "fs_Flat"}, {fs_Raised, "fs_Raised"}, {fs_Lowered, "fs_Lowered"}};
    for (const auto& [mode, name] : modes) {
        TFont3DStyle style;
        style.SetBackColor(RGB(225, 225, 225));
        style.SetMode(mode);
        sheet.Add(name, Picture(100, 20, [&](TCanvas& c) {
                      c.SetFont(TFont{DefaultFontFace(), clBlack});
                      DrawText3D(c, style, QStringLiteral("Caption"), {0, 0, 100, 20});
                  }));
    }
    for (int a = al_Num7; a >= al_Num1; a -= 3)
        for (int k = 0; k < 3; ++k) {
            TFont3DStyle style;
            style.SetAlignment(static_cast<TVAlign>(a + k));
            sheet.Add(QStringLiteral("al_Num%1").arg(a + k), Picture(100, 30, [&](TCanvas& c) {
                          c.SetFont(TFont{DefaultFontFace(), clNavy});
                          DrawText3D(c, style, QStringLiteral("Text"), {0, 0, 100, 30});
                      }));
        }
    g.Save(QStringLiteral("graphlib_text3d"), sheet);
}

// ---- GraphLtr ----

void Glyphs(Gallery& g) {
    Sheet sheet(QStringLiteral("Built-in glyphs 0 to 29 (shadowed, offset 1), x4"), 10, 4);
    for (int n = 0; n < GlyphCount; ++n)
        sheet.Add(QString::number(n), Picture(18, 18, [&](TCanvas& c) {
                      c.FillRect({0, 0, 18, 18}, clSilver);
                      DrawGlyphShadowed(c, 0, 0, RGB(217, 217, 217), clBlack, n, 1);
                  }));
    g.Save(QStringLiteral("graphlib_glyphs"), sheet);
}

// ---- VControl: buttons ----

enum class Look { Normal, Detected, Pressed, Disabled };

const char* LookName(Look look) {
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

void Show(TVButton& b, Look look) {
    switch (look) {
    case Look::Normal:
        break;
    case Look::Detected: {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&b, &enter);
        break;
    }
    case Look::Pressed:
        b.SetPressed(true);
        break;
    case Look::Disabled:
        b.SetEnabled(false);
        break;
    }
}

// The tool button of the windows: bordered, raised, on the left button stripes.
void MakeToolButton(TVButton& b, int w, int h) {
    b.resize(w, h);
    b.FrameStyle().SetBorder(true);
    b.FrameStyle().SetMode(fm_Raise);
    b.FrameStyle().SetTransparent(true);
    b.Wallpaper().SetBitmapMode(wi_LBTN);
    b.Font3DStyle().SetMode(fs_Lowered);
    b.Font3DStyle().SetShadowDelta(1);
    b.Font3DStyle().SetAlignment(al_Num5);
    b.Font3DStyle().SetDetectColor(clBlue);
    b.SetDetectMouse(true);
    b.SetOnClick([](QObject*) {});
}

using ButtonSetup = std::function<void(TVButton&)>;

void ButtonRow(Sheet& sheet, QWidget& host, const QString& name, const ButtonSetup& setup) {
    for (Look look : {Look::Normal, Look::Detected, Look::Pressed, Look::Disabled}) {
        auto* b = new TVButton(&host); // owned by the host
        setup(*b);
        Show(*b, look);
        sheet.Add(QStringLiteral("%1, %2").arg(name, LookName(look)), RenderWidget(*b));
        delete b;
    }
}

void Buttons(Gallery& g) {
    QWidget host; // stands in for the window the buttons lie in
    SetControlColor(host, RGB(255, 255, 220));
    TImageList images(12, 12);
    for (const QColor& c :
         {QColor(200, 30, 30), QColor(30, 160, 30), QColor(120, 120, 120), QColor(30, 30, 200)}) {
        QImage image(12, 12, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setBrush(c);
        p.setPen(Qt::NoPen);
        p.drawEllipse(1, 1, 10, 10);
        images.Add(image);
    }

    Sheet looks(QStringLiteral("TVButton looks: normal, detected, pressed, disabled, x3"), 4, 3);
    ButtonRow(looks, host, QStringLiteral("default 81x17"), [](TVButton& b) {
        b.SetCaption(QStringLiteral("Button"));
        b.SetColor(clSilver);
        b.SetDetectMouse(true);
        b.SetOnClick([](QObject*) {});
    });
    ButtonRow(looks, host, QStringLiteral("tool 17x17 +"), [](TVButton& b) {
        MakeToolButton(b, 17, 17);
        b.SetCaption(QStringLiteral("+"));
    });
    ButtonRow(looks, host, QStringLiteral("tool 33x17 >>"), [](TVButton& b) {
        MakeToolButton(b, 33, 17);
        b.SetCaption(QStringLiteral(">>"));
        b.Font3DStyle().SetDetectColor(clRed);
    });
    ButtonRow(looks, host, QStringLiteral("tool 53x17 about"), [](TVButton& b) {
        MakeToolButton(b, 53, 17);
        b.SetCaption(QStringLiteral("about"));
    });
    ButtonRow(looks, host, QStringLiteral("tool 19x19 indent 1, glyph 3"), [](TVButton& b) {
        MakeToolButton(b, 19, 19);
        b.FrameStyle().SetIndent_H(1);
        b.SetImageNo(3);
    });
    ButtonRow(looks, host, QStringLiteral("glyph 20, wi_RBTN"), [](TVButton& b) {
        MakeToolButton(b, 21, 21);
        b.Wallpaper().SetBitmapMode(wi_RBTN);
        b.SetImageNo(20);
    });
    ButtonRow(looks, host, QStringLiteral("shortcut caption"), [](TVButton& b) {
        b.resize(120, 19);
        b.SetColor(clTeal);
        b.SetCaption(QStringLiteral("Save"));
        b.SetShortCut(16449);
        b.SetDetectMouse(true);
        b.SetOnClick([](QObject*) {});
    });
    ButtonRow(looks, host, QStringLiteral("image list"), [&images](TVButton& b) {
        b.resize(81, 19);
        b.SetColor(clSilver);
        b.FrameStyle().SetMode(fm_Raise);
        b.SetCaption(QStringLiteral("Images"));
        b.Images().SetImageList(&images);
        b.Images().SetAlign(al_Num4);
        b.Images().SetIndexActive(3);
        b.Images().SetIndexInActive(1);
        b.Images().SetIndexPressed(0);
        b.Images().SetIndexDisable(2);
        b.SetDetectMouse(true);
        b.SetOnClick([](QObject*) {});
    });
    ButtonRow(looks, host, QStringLiteral("parent's colour"), [](TVButton& b) {
        b.SetCaption(QStringLiteral("follows"));
        b.SetDetectMouse(true);
        b.SetOnClick([](QObject*) {});
    });
    g.Save(QStringLiteral("vcontrol_buttons"), looks);

    Sheet plates(QStringLiteral("Caption plates (no click handler), x3"), 3, 3);
    const auto plate = [&](const QString& name, const ButtonSetup& setup) {
        auto* b = new TVButton(&host);
        setup(*b);
        plates.Add(name, RenderWidget(*b));
        delete b;
    };
    plate(QStringLiteral("fs_Flat al_Num4 on RGB(225,225,225)"), [](TVButton& b) {
        b.resize(90, 17);
        b.SetColor(RGB(225, 225, 225));
        b.Font3DStyle().SetMode(fs_Flat);
        b.Font3DStyle().SetAlignment(al_Num4);
        b.SetCaption(QStringLiteral("User name"));
    });
    plate(QStringLiteral("fs_Lowered al_Num5, fm_Lower"), [](TVButton& b) {
        b.resize(90, 17);
        b.SetColor(RGB(225, 225, 225));
        b.FrameStyle().SetMode(fm_Lower);
        b.Font3DStyle().SetAlignment(al_Num5);
        b.SetCaption(QStringLiteral("Group"));
    });
    plate(QStringLiteral("status plate, red"), [](TVButton& b) {
        b.resize(140, 17);
        b.SetColor(clRed);
        b.Font3DStyle().SetMode(fs_Flat);
        b.Font3DStyle().SetAlignment(al_Num4);
        b.SetFont(TFont{DefaultFontFace(), clWhite});
        b.SetCaption(QStringLiteral("not connected"));
    });
    g.Save(QStringLiteral("vcontrol_caption_plates"), plates);
}

} // namespace wdx::gallery

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    using namespace wdx::gallery;
    Gallery gallery(argc > 1 ? QString::fromLocal8Bit(argv[1])
                             : QStringLiteral(WARDEX_GALLERY_DIR));

    // graphlib and GraphLtr
    BuiltinImages(gallery);
    Wallpapers(gallery);
    FrameStyles(gallery);
    Text3D(gallery);
    Glyphs(gallery);
    // VControl
    Buttons(gallery);

    std::printf("%d sheets written to %s\n", gallery.Written(), qPrintable(gallery.Folder()));
    return 0;
}
