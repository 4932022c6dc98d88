// Renders the user editor dialog into user_editor.png for a person to compare
// with its layout: once as it opens for a new account, once with its fields
// filled, each at its own size and enlarged three times.
//
//   wardex_user_editor_gallery [output folder]      (default: <build>/gallery)

#include "accounts/users_table_store.h"
#include "db/connection.h"
#include "db/transaction.h"
#include "look/classic_look.h"
#include "user_editor/drop_down_combo.h"
#include "user_editor/user_editor.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPainter>

#include <cstdio>

using namespace wdx;

namespace {

QImage renderDialog(QWidget& dialog) {
    dialog.show();
    QApplication::processEvents();
    QImage image(dialog.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    dialog.render(&image);
    return image;
}

void fill(QWidget& dialog) {
    const auto set = [&](const char* name, const QString& text) {
        if (auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(name)))
            edit->setText(text);
    };
    dialog.findChild<user_editor::DropDownCombo*>(QStringLiteral("userCombo"))
        ->setEditText(QStringLiteral("ALICE"));
    dialog.findChild<user_editor::DropDownCombo*>(QStringLiteral("groupCombo"))
        ->setEditText(QStringLiteral("sales"));
    set("passwordEdit", QStringLiteral("secret"));
    set("confirmEdit", QStringLiteral("secret"));
    set("firstNameEdit", QStringLiteral("Alice"));
    set("middleNameEdit", QStringLiteral("B."));
    set("lastNameEdit", QStringLiteral("Archer"));
}

QImage sheet(const QImage& opened, const QImage& filled) {
    constexpr int gap = 8;
    constexpr int zoom = 3;
    const QSize big = filled.size() * zoom;
    QImage out(std::max(opened.width() * 2 + gap, big.width()) + 2 * gap,
               opened.height() + big.height() + 3 * gap, QImage::Format_RGB32);
    out.fill(QColor(236, 236, 236));
    QPainter p(&out);
    p.drawImage(gap, gap, opened);
    p.drawImage(2 * gap + opened.width(), gap, filled);
    p.drawImage(gap, 2 * gap + opened.height(),
                filled.scaled(big, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    return out;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    look::installClassicStyle(app);
    const QString folder =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(WARDEX_GALLERY_DIR);
    QDir().mkpath(folder);

    // A new account is begun without asking the server anything, so no
    // database is needed for the picture.
    db::Connection connection;
    db::Transaction transaction(connection);
    accounts::UsersTableStore store(connection);
    user_editor::UserEditor dialog(store, connection, transaction);
    dialog.openAccount(QString());
    const QImage opened = renderDialog(dialog);
    fill(dialog);
    const QImage filled = renderDialog(dialog);

    const QString path = QDir(folder).filePath(QStringLiteral("user_editor.png"));
    if (!sheet(opened, filled).save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("user editor written to %s\n", qPrintable(path));
    return 0;
}
