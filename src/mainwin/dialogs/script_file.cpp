/*
 * Asks for a path through the prompts, writes the text there, and reports a failure through the
 * same prompts. Since the dialogs come in as Prompts, saveScriptAs also works with prompts that
 * open no window.
 */
#include "mainwin/dialogs/script_file.h"

#include "mainwin/dialogs/prompts.h"

#include <QSaveFile>

namespace wdx::mainwin {

FileFilter sqlScriptFiles() {
    return {QStringLiteral("SQL scripts"), QStringLiteral("*.sql")};
}

QString writeTextFile(const QString& path, const QString& text) {
    QSaveFile file(path);
    // Never straight into the file: a failure must leave it as it was.
    file.setDirectWriteFallback(false);
    const QByteArray bytes = text.toUtf8();
    // The steps stop at the first failure. Without a successful commit() the target is not
    // replaced, and QSaveFile discards its temporary file when it is destroyed.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("%1 could not be written: %2").arg(path, file.errorString());
    return {};
}

bool saveScriptAs(const Prompts& prompts, const QString& suggestedName, const QString& text) {
    const QString path = prompts.saveFile(sqlScriptFiles(), suggestedName);
    // Cancelling is no error, so nothing is shown.
    if (path.isEmpty())
        return false;
    const QString error = writeTextFile(path, text);
    if (!error.isEmpty()) {
        prompts.showError(error + QStringLiteral("\nNothing was written."));
        return false;
    }
    return true;
}

} // namespace wdx::mainwin
