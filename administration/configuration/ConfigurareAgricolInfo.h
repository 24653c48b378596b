#pragma once
// The information page of the configuration window (a text in the paragraph
// markup beside a picture) and the parcels page, which shows an empty list.
#include "administration/configuration/GenericFrmConfigurareAgricol.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace glebar {

class TZubParagraf;

class TFrmConfigurareAgricolInfo : public TGenericFrmConfigurareAgricol
{
    Q_OBJECT
public:
    // parametru: the page's text in the paragraph markup.
    TFrmConfigurareAgricolInfo(QWidget *owner, const QVariant &parametru);

    TZubParagraf *ZubParagraf1 = nullptr;
    QLabel *Image1 = nullptr;
};

class TFrmCfgParcele : public TGenericFrmConfigurareAgricol
{
    Q_OBJECT
public:
    TFrmCfgParcele(QWidget *owner, const QVariant &parametru);

    QTreeWidget *VT = nullptr;
    QPushButton *RzBitBtnAdauga = nullptr;
    QPushButton *RzBitBtnEditeaza = nullptr;
    QPushButton *RzBitBtnSterge = nullptr;
};

} // namespace glebar
