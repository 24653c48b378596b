#pragma once

// Chapter IV: arable land by crop in whole hectares and ares (a), and, from
// 2010, greenhouses and solariums (b) and family gardens (c) in square metres,
// one grid per tab. The "Vizibilitate" menu above grid a hides or shows a leaf
// crop in the year's nomenclature, for every household at once, in a
// transaction of its own.

#include "register/editor/PaginaGriduri.h"

class QAction;
class QMenu;
class QToolButton;

namespace glebar {

// The caption of a crop in the visibility menu: the code padded with "0" to three characters, " | ", the
// name.
QString TitluCultura(const QString &codRand, const QString &denumire);

class TPgeSuprArabila : public TPaginaGriduri
{
    Q_OBJECT

public:
    explicit TPgeSuprArabila(QWidget *parent = nullptr);

    static const TDescriptorPagina &Descriptor();

    QToolButton *RzMenuButton1 = nullptr; // "Vizibilitate"
    QMenu *PopupMenu1 = nullptr;          // one checkable item per leaf crop, its id as data

    void InitStructura() override;
    void LoadPozitie(int IdR) override;
    void SavePozitie(int IdR) override;
    void InsertPozitie(int IdR) override;
    void ClearPozitie() override;
    void DupaCommit() override;

    // A crop's menu item was clicked (its check mark already toggled by the
    // menu): hides a shown crop unless the year's areas or the open household
    // hold some of it, or shows a hidden one again with what the open household
    // has stored for it. Errors reach the application's handler.
    void OnClickCfgSuprAarabila(QAction *item);
    // The menu item of a crop, or nullptr.
    QAction *ItemCultura(int idSuprArabila) const;

private:
    void ConstruiesteMeniu();
    void AscundeCultura(QAction &item);
    void AratiCultura(QAction &item);

    int idR_ = -1;      // the household shown (-1: a new one)
    int idSalvat_ = -1; // the household of the last save, shown once it is committed
};

} // namespace glebar
