/*
 * A frameless popup that edits one grid value with a number, text or date editor and OK and cancel
 * buttons. For text it can also show a filtered list of choices. Ruleaza shows the popup in its
 * own event loop while TPazaFerestreAcoperite swallows input meant for the other visible windows.
 * A click there closes the form after reading the value and is kept in clic_, so TrimiteClicul can
 * deliver it afterwards. Helpers such as IncarcaEditor, AsazaEditor, Filtreaza, DecideOK and
 * DecideLaClicAlaturi make the decisions, and this file moves widgets around them.
 */
#include "foundation/grid/ZubVGridEditorForm.h"

#include "foundation/text/WideTools.h"
#include "platform/ui/ApplicationHandler.h"

#include <QApplication>
#include <QDateEdit>
#include <QEventLoop>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSet>
#include <QToolButton>
#include <QTreeWidget>

namespace glebar {

// While the form runs: the input meant for the windows it stands over. Once
// it closed on a press there, until that press is sent on: the press's release.
class TPazaFerestreAcoperite : public QObject
{
public:
    TPazaFerestreAcoperite(TZubVGridEditorForm &forma, QSet<QWidget *> acoperite)
        : forma_(forma), acoperite_(std::move(acoperite))
    {
        // The filter sits on the whole application, so it sees each widget's events first; the
        // destructor removes it, so the guard's lifetime bounds the blocking.
        qApp->installEventFilter(this);
    }
    ~TPazaFerestreAcoperite() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *obiect, QEvent *e) override
    {
        // Only widgets whose top-level window was visible when Ruleaza started are touched; the
        // form's own widgets and windows opened later pass through.
        if (!obiect->isWidgetType() || !acoperite_.contains(static_cast<QWidget *>(obiect)->window()))
            return false;
        // Between closing on an outside press and TrimiteClicul, only the first release is taken
        // and its global point remembered; everything else passes.
        if (!forma_.isVisible()) {
            // the release came with its press, before the press went on: it follows it
            if (e->type() != QEvent::MouseButtonRelease || !forma_.clic_ || forma_.clic_->Eliberat)
                return false;
            forma_.clic_->Eliberat = true;
            forma_.clic_->GlobalEliberare = static_cast<QMouseEvent *>(e)->globalPosition();
            return true;
        }
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            // The press is consumed here; ClicAlaturi decides between accept and reject and keeps
            // the press for later.
            forma_.ClicAlaturi(static_cast<QWidget *>(obiect), *static_cast<QMouseEvent *>(e));
            return true;
        case QEvent::KeyPress: {
            // Keys typed into a covered window are redirected: the form comes to the front and a
            // copy goes to its focused widget, or to the active editor when nothing has focus.
            forma_.ReiaTastatura();
            QWidget *tinta = forma_.focusWidget() ? forma_.focusWidget() : forma_.EditorActiv();
            // The copy is owned by the unique_ptr and freed once the synchronous send returns.
            const std::unique_ptr<QEvent> copie(e->clone());
            if (tinta)
                QCoreApplication::sendEvent(tinta, copie.get());
            return true;
        }
        case QEvent::ShortcutOverride:
            e->accept(); // no shortcut of the windows under the form
            return true;
        case QEvent::Close:
            // Closing a covered window is refused while the form runs.
            e->ignore();
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyRelease:
        case QEvent::ContextMenu:
            // Other pointer and key traffic is eaten, so covered windows never see half of a click
            // or keystroke.
            return true;
        default:
            return false;
        }
    }

private:
    TZubVGridEditorForm &forma_;
    const QSet<QWidget *> acoperite_;
};

namespace {

// Draws a 16x16 tick in green for OK or a cross in red for cancel.
QIcon PictogramaButon(bool ok)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(ok ? QColor(0, 128, 0) : QColor(192, 0, 0), 2.5);
    p.setPen(pen);
    if (ok) {
        p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    } else {
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
    }
    return QIcon(pm);
}

QFont FontArial12(bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    f.setBold(bold);
    return f;
}

} // namespace

TZubVGridEditorForm::TZubVGridEditorForm(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(249, 251, 217));
    setPalette(pal);
    setAutoFillBackground(true);

    // All three editors share the top-left spot, and AlegeEditorul shows just one of them.
    Num = new TZubNumEdit(this);
    Num->setGeometry(0, 0, 110, 24);
    Num->SetAutoSelectOnEnter(true);
    Ed = new QLineEdit(this);
    Ed->setGeometry(0, 0, 110, 21);
    Ed->setFrame(true);
    Date = new QDateEdit(this);
    Date->setGeometry(0, 0, 110, 24);
    Date->setCalendarPopup(true);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setGeometry(111, 0, 24, 24);
    SpeedButton1->setIcon(PictogramaButon(true));
    SpeedButton1->setAutoRaise(true);
    // The buttons take no focus, so clicking them leaves the caret in the editor.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setGeometry(136, 0, 24, 24);
    SpeedButton2->setIcon(PictogramaButon(false));
    SpeedButton2->setAutoRaise(true);
    SpeedButton2->setFocusPolicy(Qt::NoFocus);

    PnListaDeVariante = new QWidget(this);
    PnListaDeVariante->hide();
    BvCadru = new QFrame(PnListaDeVariante);
    BvCadru->setFrameShape(QFrame::Box);
    BvCadru->setFrameShadow(QFrame::Sunken);
    LbNota = new QLabel(QStringLiteral("Nota:"), PnListaDeVariante);
    LbNota->setFont(FontArial12(true));
    LbMesaj = new QLabel(PnListaDeVariante);
    LbMesaj->setFont(FontArial12(false));
    LbMesaj->setWordWrap(true);
    LbMesaj->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    VT = new QTreeWidget(PnListaDeVariante);
    VT->setRootIsDecorated(false);
    VT->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    VT->setSelectionBehavior(QAbstractItemView::SelectRows);
    VT->setSelectionMode(QAbstractItemView::SingleSelection);
    VT->header()->setSectionsMovable(true);
    VT->header()->setStretchLastSection(false);
    VT->setMouseTracking(true);

    connect(SpeedButton1, &QToolButton::clicked, this, &TZubVGridEditorForm::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TZubVGridEditorForm::SpeedButton2Click);
    connect(Ed, &QLineEdit::textChanged, this, [this] { EdChange(); });
    connect(VT, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) { VTChange(item); });
    connect(VT, &QTreeWidget::itemDoubleClicked, this, [this] { SpeedButton1Click(); });
    // The form watches its editors and list for Enter, Escape, the arrows and the edit's focus-in.
    for (QWidget *w : {static_cast<QWidget *>(Num), static_cast<QWidget *>(Ed), static_cast<QWidget *>(Date),
                       static_cast<QWidget *>(VT)})
        w->installEventFilter(this);

    // Form creation: editors on top, 58 high, 159 wide.
    resize(Num->width() + SpeedButton1->width() + SpeedButton2->width() + 1, 58);
    // This sets editorActiv_ before any value is loaded.
    AlegeEditorul(Ed);
}

TZubVGridEditorForm::~TZubVGridEditorForm() = default;

void TZubVGridEditorForm::AlegeEditorul(QWidget *editor)
{
    editorActiv_ = editor;
    for (QWidget *w : {static_cast<QWidget *>(Num), static_cast<QWidget *>(Ed), static_cast<QWidget *>(Date)})
        w->setVisible(w == editor);
    // With no list shown, the editor is stretched to the form's height; for example, Ed at 21 in
    // the 58-high form becomes 58 high.
    if (editor->height() < height() && !listaAfisata_)
        editor->resize(editor->width(), height());
}

void TZubVGridEditorForm::IncarcaValoare(const TZubValoareDate &valoare, const QString &textInitial)
{
    const TZubContinutEditor c = IncarcaEditor(valoare, textInitial);
    tip_ = valoare.Tip;
    selecteazaTot_ = c.SelecteazaTot;
    switch (c.Editor) {
    case TZubTipEditor::Num:
        // more decimals than the cell keeps are typed, then refused on OK with a message
        Num->SetNrCifreDupaVirgula(ZecimaleTastabile);
        Num->Numeric().SetTextValoare(c.Text);
        Num->SetAutoSelectOnEnter(c.SelecteazaTot);
        AlegeEditorul(Num);
        // CitesteValoarea uses this copy to return an untouched number exactly as loaded, not one
        // re-parsed from the display text.
        valoareIncarcata_ = valoare;
        // a typed first character is already an edit
        textNumericIncarcat_ = textInitial.isEmpty() ? Num->Text() : QString();
        break;
    case TZubTipEditor::Ed:
        SeteazaTextEd(c.Text);
        AlegeEditorul(Ed);
        break;
    case TZubTipEditor::Date:
        // Short types show day/month or day/month/two-digit year; other dates show the day, the
        // month name and the year.
        Date->setDisplayFormat(tip_ == atDataScurtFaraAn ? QStringLiteral("dd/MM")
                               : tip_ == atDataScurtCuAn ? QStringLiteral("dd/MM/yy")
                                                         : QStringLiteral("d MMMM yyyy"));
        // An invalid loaded date opens on today.
        Date->setDate(c.Data.isValid() ? c.Data : QDate::currentDate());
        AlegeEditorul(Date);
        break;
    }
}

void TZubVGridEditorForm::Aseaza(const QRect &celulaEcran, int josDesktop)
{
    // The list's column widths only count when the list is shown.
    const TZubAsezareEditor a = AsazaEditor(
        celulaEcran, listaAfisata_, listaAfisata_ ? lista_.DimensiuniColoane : QList<int>{}, josDesktop);
    setGeometry(a.Forma);
    // A fixed size keeps the frameless form from being resized.
    setFixedSize(a.Forma.size());
    for (QWidget *w : {static_cast<QWidget *>(Num), static_cast<QWidget *>(Ed), static_cast<QWidget *>(Date)})
        w->setGeometry(a.Editor);
    SpeedButton1->setGeometry(a.ButonOK);
    SpeedButton2->setGeometry(a.ButonRenunta);
    if (listaAfisata_) {
        PnListaDeVariante->setGeometry(a.Lista);
        BvCadru->setGeometry(PnListaDeVariante->rect());
        VT->setGeometry(PnListaDeVariante->rect());
        LbNota->setGeometry(8, 8, a.Lista.width() - 16, 16);
        LbMesaj->setGeometry(16, 24, a.Lista.width() - 16, a.Lista.height() - 24);
    }
}

void TZubVGridEditorForm::AfiseazaLista()
{
    listaAfisata_ = true;
    VT->setColumnCount(int(lista_.NumeColoane.size()));
    VT->setHeaderLabels(lista_.NumeColoane);
    for (int i = 0; i < lista_.DimensiuniColoane.size(); ++i)
        VT->setColumnWidth(i, lista_.DimensiuniColoane[i]);
    PnListaDeVariante->show();
    // Filtering right away with the current text makes the list open already narrowed.
    Filtreaza();
}

void TZubVGridEditorForm::Filtreaza()
{
    const TRezultatFiltrare r = glebar::Filtreaza(lista_, Ed->text());
    // Signals are blocked during the rebuild, so clearing and refilling does not fire VTChange and
    // rewrite the edit.
    const QSignalBlocker blocaj(VT);
    VT->clear();
    for (int index : r.Indici) {
        const TLinieDeDateFiltrareCautare &l = lista_.Linii[std::size_t(index)];
        auto *item = new QTreeWidgetItem(VT, l.Texte);
        // Each item keeps its index into lista_.Linii, since filtering may skip source lines.
        item->setData(0, Qt::UserRole, index);
        if (l.PrimaGrupa) {
            QFont f = VT->font();
            f.setBold(true);
            for (int c = 0; c < l.Texte.size(); ++c)
                item->setFont(c, f);
        }
    }
    const bool gasit = !r.Indici.empty();
    // the screen's message says the list is empty: with lines, none matched
    LbMesaj->setText(lista_.Linii.empty() ? Mesaj : MesajNicioPotrivire);
    // With no match the list hides, and the note, message and frame show in its place.
    VT->setVisible(gasit);
    LbNota->setVisible(!gasit);
    LbMesaj->setVisible(!gasit);
    BvCadru->setVisible(!gasit);
    if (gasit && r.SelecteazaPrimul) {
        VT->setCurrentItem(VT->topLevelItem(0));
        VT->topLevelItem(0)->setSelected(true);
    }
}

int TZubVGridEditorForm::LiniaSelectata() const
{
    // -1 means no chosen line: the list is not shown, it is empty, or nothing is selected.
    if (!listaAfisata_ || VT->topLevelItemCount() == 0)
        return -1;
    const QList<QTreeWidgetItem *> selectate = VT->selectedItems();
    if (selectate.isEmpty())
        return -1;
    return selectate.first()->data(0, Qt::UserRole).toInt();
}

void TZubVGridEditorForm::SeteazaTextEd(const QString &text)
{
    // The flag tells EdChange the text came from code, so it does not refilter.
    textDinProgram_ = true;
    Ed->setText(text);
    textDinProgram_ = false;
}

void TZubVGridEditorForm::EdChange()
{
    if (listaAfisata_ && !textDinProgram_)
        Filtreaza();
}

void TZubVGridEditorForm::VTChange(QTreeWidgetItem *item)
{
    // Only moves made inside the list copy text into the edit; Filtreaza rebuilds with signals
    // blocked.
    if (!item || !VT->hasFocus())
        return;
    const int index = item->data(0, Qt::UserRole).toInt();
    SeteazaTextEd(lista_.Linii[std::size_t(index)].Texte.value(0));
}

bool TZubVGridEditorForm::CitesteValoarea()
{
    try {
        const QString text = editorActiv_ == Num ? Num->Text() : Ed->text();
        // An unchanged number of the same type returns the loaded value as it was. Anything else
        // goes through ValoareDinEditor with the text and the date editor's date.
        if (editorActiv_ == Num && !textNumericIncarcat_.isNull() && text == textNumericIncarcat_ &&
            valoareIncarcata_.Tip == tip_)
            valoare_ = valoareIncarcata_;
        else
            valoare_ = ValoareDinEditor(tip_, text, Date->date());
        // Text values are checked against the field name and maximum length before the screen's
        // own check.
        if (tip_ == atString)
            VerificaTextDeStocat(valoare_.GetAsString(), NumeCamp, LungimeMaxima);
        if (Verificare)
            Verificare(valoare_);
        return true;
    } catch (const std::exception &e) {
        {
            // The message is shown inside the scope of a TMesajePeste for this form; afterwards
            // the form takes the keyboard back.
            const TMesajePeste peste(this);
            ArataExceptie(e);
        }
        ReiaTastatura();
        return false;
    }
}

void TZubVGridEditorForm::SpeedButton1Click()
{
    // DecideOK may change the last taken text, which is written back to UltimulTextPreluat.
    QString ultimul = UltimulTextPreluat;
    const TZubDecizieOK d =
        DecideOK(lista_, listaAfisata_ && !VT->isHidden(), LiniaSelectata(), Ed->text(), ultimul);
    UltimulTextPreluat = ultimul;
    switch (d.Actiune) {
    case TZubActiuneOK::Nimic:
        return;
    case TZubActiuneOK::Renunta:
        reject();
        return;
    case TZubActiuneOK::PreiaTextSiRamai:
        SeteazaTextEd(d.TextEditor);
        return;
    case TZubActiuneOK::InchideOK:
        // The edit is rewritten only when the text differs, avoiding a needless textChanged.
        if (d.TextEditor != Ed->text())
            SeteazaTextEd(d.TextEditor);
        if (!CitesteValoarea())
            return; // refused: the form stays open
        // A negative id means no list line was chosen, and IdAles keeps its earlier value.
        if (d.IdAles >= 0)
            IdAles = d.IdAles;
        accept();
        return;
    }
}

void TZubVGridEditorForm::SpeedButton2Click()
{
    reject();
}

void TZubVGridEditorForm::ClicAlaturi(QWidget *tinta, const QMouseEvent &e)
{
    const TZubDecizieOK d =
        DecideLaClicAlaturi(lista_, listaAfisata_ && !VT->isHidden(), LiniaSelectata(), Ed->text());
    // A press outside either closes with the value, as OK does, or cancels the form.
    if (d.Actiune == TZubActiuneOK::InchideOK) {
        if (editorActiv_ == Ed && d.TextEditor != Ed->text())
            SeteazaTextEd(d.TextEditor);
        if (!CitesteValoarea())
            return; // refused: said again, the form keeps the keyboard, the press goes nowhere
        if (d.IdAles >= 0)
            IdAles = d.IdAles;
    }
    // The press is stored on both paths, so TrimiteClicul can deliver it once the form is gone.
    clic_.emplace();
    clic_->Tinta = tinta;
    clic_->Local = e.position();
    clic_->Global = e.globalPosition();
    clic_->Buton = e.button();
    clic_->Butoane = e.buttons();
    clic_->Modificatori = e.modifiers();
    if (d.Actiune == TZubActiuneOK::InchideOK)
        accept();
    else
        reject();
}

int TZubVGridEditorForm::Ruleaza()
{
    // A snapshot of the visible top-level windows the form will stand over.
    QSet<QWidget *> acoperite;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            acoperite.insert(w);
    paza_ = std::make_unique<TPazaFerestreAcoperite>(*this, std::move(acoperite));
    QEventLoop bucla;
    // The local loop ends when the dialog finishes through accept or reject.
    connect(this, &QDialog::finished, &bucla, &QEventLoop::quit);
    show();
    AduInFata();
    // The loop is skipped if the form is no longer visible after showing.
    if (isVisible())
        bucla.exec(QEventLoop::DialogExec);
    // Without a stored press the guard goes now; with one, it stays to catch that press's release
    // until TrimiteClicul.
    if (!clic_)
        paza_.reset();
    return result();
}

void TZubVGridEditorForm::TrimiteClicul()
{
    paza_.reset();
    if (!clic_)
        return;
    // clic_ is cleared before sending, so the same press is never replayed twice.
    const TClicAmanat c = *std::exchange(clic_, std::nullopt);
    // A target that is no longer visible or enabled gets nothing.
    if (!c.Tinta || !c.Tinta->isVisible() || !c.Tinta->isEnabled())
        return;
    // The target's window is activated first, so the replayed press arrives as a normal click
    // would.
    c.Tinta->window()->activateWindow();
    QMouseEvent apasare(QEvent::MouseButtonPress, c.Local, c.Global, c.Buton, c.Butoane, c.Modificatori);
    QCoreApplication::sendEvent(c.Tinta, &apasare);
    if (c.Eliberat && c.Tinta) {
        // The release is mapped from its own global point and lists the buttons still down once
        // this one lifts.
        QMouseEvent eliberare(QEvent::MouseButtonRelease, c.Tinta->mapFromGlobal(c.GlobalEliberare),
                              c.GlobalEliberare, c.Buton, c.Butoane & ~c.Buton, c.Modificatori);
        QCoreApplication::sendEvent(c.Tinta, &eliberare);
    }
}

void TZubVGridEditorForm::AduInFata()
{
    if (!isVisible())
        return;
    raise();
    activateWindow();
    if (editorActiv_)
        editorActiv_->setFocus(Qt::OtherFocusReason);
}

void TZubVGridEditorForm::ReiaTastatura()
{
    // back in the editor the caret stands after the text, as the clerk left it
    selecteazaTot_ = false;
    // Without auto-select, the number edit's next focus-in keeps what was typed.
    Num->SetAutoSelectOnEnter(false);
    AduInFata();
}

bool TZubVGridEditorForm::eventFilter(QObject *obiect, QEvent *e)
{
    if (e->type() == QEvent::FocusIn && obiect == Ed) {
        // The edit's own focus handling first, then the entry selection of this form.
        obiect->event(e);
        // The first entry selects all text when loading asked for it; after a refused value the
        // caret goes to the end instead.
        if (selecteazaTot_)
            Ed->selectAll();
        else
            Ed->setCursorPosition(int(Ed->text().size()));
        return true;
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(obiect, e);
    auto *k = static_cast<QKeyEvent *>(e);
    switch (k->key()) {
    // Enter in any editor or in the list acts as OK, and Escape cancels.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        SpeedButton1Click();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
        // Up or Down in the text edit moves into the list and selects its first line if none is
        // selected.
        if (obiect == Ed && listaAfisata_ && !VT->isHidden()) {
            VT->setFocus();
            if (VT->selectedItems().isEmpty() && VT->topLevelItemCount() > 0) {
                VT->setCurrentItem(VT->topLevelItem(0));
                VT->topLevelItem(0)->setSelected(true);
            }
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(obiect, e);
}

void TZubVGridEditorForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!editorActiv_)
        return;
    // Focus goes to whichever editor is shown when the form appears.
    editorActiv_->setFocus();
}

} // namespace glebar
