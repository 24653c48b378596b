#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace glebar::test {

// Folder of the built installation (bin/ of the build folder).
QString binDir();
// Root of the source tree.
QString sourceDir();

// The message of the glebar::Exception the action raises; empty when it
// raises none.
QString messageOf(const std::function<void()> &action);

// Exit code of a second process that could not mount its small disk.
constexpr int CodFaraMontare = 77;

// What a second run of the test executable gave.
struct RulareSeparata
{
    int Cod = 0;
    QByteArray Iesire, Erori;
};

// This test executable started again with the arguments inside a mount
// namespace of its own (`unshare --user --map-root-user --mount`), where it
// may mount a small disk, and waited for. False, with the reason in motiv,
// where no such namespace can be had or the run could not mount
// (CodFaraMontare): the caller skips.
bool RuleazaCuDiscPropriu(const QStringList &argumente, RulareSeparata &rulare, QString &motiv);

} // namespace glebar::test
