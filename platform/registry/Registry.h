#pragma once

// The program's settings store: the part of the registry it uses, the keys
// under HKEY_CURRENT_USER, kept in one INI file of the user.
//
// Keys are written as registry paths with "\" between the levels
// ("Software\Zub SOFT\Glebar\Login") and are always taken from
// HKEY_CURRENT_USER. Key and value names are matched case-insensitively, the
// spelling of the first writer is kept. Every value keeps its registry type:
// in the file an integer reads "dword:0000001e", a 64-bit integer
// "qword:000000000000001e" and a text "sz:" followed by the text, so that a
// value of the wrong type is recognised when it is read.
//
// The file is "Glebar/registry.ini" under the user's configuration folder;
// the environment variable GLEBAR_SETTINGS_FILE or SetSettingsFile() put it
// elsewhere (tests). It is created readable and writable by its owner only,
// since it keeps a remembered password.
//
// A damaged file (not UTF-8, control characters, malformed lines) is copied
// aside as "<file>.damaged-<time>" and written again with what can still be
// read of it; settings objects give the other settings their defaults. The
// program goes on and the copy keeps everything the file held.
//
// Every write reaches the file at once. Objects are independent: each opens
// its own access, so several may be used at the same time, also from
// different threads.

#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

namespace glebar {

class Registry
{
public:
    enum class DataType { Unknown, String, Integer, Int64 };

    // The settings file in use: the one set by SetSettingsFile, else
    // $GLEBAR_SETTINGS_FILE, else <configuration folder>/Glebar/registry.ini.
    static QString SettingsFile();
    // Sets the settings file for the objects created afterwards; an empty
    // path returns to the environment variable or the default.
    static void SetSettingsFile(const QString &path);

    // No key open: values are read and written at HKEY_CURRENT_USER itself.
    // Raises ERegistryException when the settings file cannot be read.
    Registry();
    ~Registry();
    Registry(const Registry &) = delete;
    Registry &operator=(const Registry &) = delete;

    // Opens the key, creating it (and the keys above it) when missing and
    // canCreate is set; false when it does not exist and may not be created.
    bool OpenKey(const QString &key, bool canCreate);
    // The path of the open key as stored (empty: none open).
    QString CurrentPath() const;

    bool KeyExists(const QString &key) const;
    bool CreateKey(const QString &key);
    // Deletes the key with all its sub-keys and values; false when missing.
    bool DeleteKey(const QString &key);
    // Names of the sub-keys of the open key.
    QStringList GetKeyNames() const;

    // Values of the open key.
    bool ValueExists(const QString &name) const;
    DataType GetDataType(const QString &name) const;
    QStringList GetValueNames() const;
    bool DeleteValue(const QString &name);

    // Reading a value that is missing or of another type raises
    // ERegistryException.
    qint32 ReadInteger(const QString &name) const;
    qint64 ReadInt64(const QString &name) const;
    QString ReadString(const QString &name) const;

    // Writing replaces the value and its type; ERegistryException when the
    // file cannot be written.
    void WriteInteger(const QString &name, qint32 value);
    void WriteInt64(const QString &name, qint64 value);
    void WriteString(const QString &name, const QString &value);

    // Between BeginBatch and EndBatch the writes reach the file once, at
    // EndBatch, and only when a value changed (a write of the value already
    // stored never touches the file, in a batch or not). EndBatch raises
    // ERegistryException when the file cannot be written.
    void BeginBatch() { batch_ = true; }
    void EndBatch();

private:
    QStringList children(const QString &group, bool groups) const;
    QString walkKey(const QString &key, bool *complete) const;
    QString resolveKey(const QString &key) const;
    QString resolveValue(const QString &name) const;
    QString storedValue(const QString &name) const;
    void writeStored(const QString &name, const QString &stored);
    void commit(const QString &name);
    void repair();

    QString file_;
    std::unique_ptr<QSettings> settings_;
    QString group_; // QSettings group of the open key, "" for the root
    bool batch_ = false;
    QString pending_; // the first value written in the batch, "" for none
};

} // namespace glebar
