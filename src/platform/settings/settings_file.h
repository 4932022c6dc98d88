#pragma once

#include <QSettings>
#include <QString>

namespace wdx::settings {

// The program's settings: an INI file named after the running program file,
// in the user's configuration folder. A missing file reads as empty values;
// a file that cannot be written loses the changes with one warning on
// standard error per file and run, and never stops the program.
class SettingsFile {
public:
    // Opens the file at path for reading and writing.
    explicit SettingsFile(const QString& path);
    // Closes the file if close was not called.
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // The user's configuration folder: $XDG_CONFIG_HOME, else ~/.config.
    static QString configFolder();
    // File name of the running program, without its folder.
    static QString programFileName();
    // The settings file of the running program in the configuration folder.
    static QString defaultPath();
    // The running program's folder of state that outlives a run (recovery of
    // pending edits, the audit log): $XDG_STATE_HOME/<program file>, else
    // ~/.local/state/<program file>. Not created here.
    static QString stateFolder();

    // A missing value reads as empty text.
    QString readString(const QString& name) const;
    void writeString(const QString& name, const QString& value);

    // Writes pending changes to the file. Returns false when they could not
    // be written; the first failure for this file in a run prints one warning.
    bool close();

private:
    QString m_path;
    QSettings m_settings;
    bool m_written = false;
    bool m_closed = false;
};

} // namespace wdx::settings
