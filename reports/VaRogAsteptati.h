#pragma once

// The wait forms of the reports: TVaRogAsteptati, the form of a run over many
// households (progress, status line, "Stop"), and TPasiRaport, the same form
// over the steps of a report that adds up the whole register, shown at once so
// the clerk sees the report being made, with "Stop" heard between steps.

#include <QDialog>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace glebar {

// The wait form of the per-household runs.
class TVaRogAsteptati : public QDialog
{
    Q_OBJECT
public:
    explicit TVaRogAsteptati(QWidget *parent = nullptr);

    QProgressBar *PB = nullptr;
    QLabel *LbStatus = nullptr;
    QPushButton *RzBitBtn1 = nullptr; // "Stop"

    bool Ocupat = false;
    bool OprireCeruta = false;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
};

// A report's steps under the wait form, the wait cursor on while it lasts.
class TPasiRaport
{
public:
    TPasiRaport(const QString &ceSeFace, int pasi);
    ~TPasiRaport();
    TPasiRaport(const TPasiRaport &) = delete;
    TPasiRaport &operator=(const TPasiRaport &) = delete;

    // One more step done, the next one named in the status line; lets the
    // windows repaint. False once "Stop" was pressed.
    bool Pas(const QString &urmatorul);
    bool Oprit() const;
    TVaRogAsteptati &Forma() { return *forma_; }

private:
    std::unique_ptr<TVaRogAsteptati> forma_;
    int facuti_ = 0;
};

} // namespace glebar
