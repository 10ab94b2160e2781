/*
 * Builds the modal birthday import dialog. The left list holds the address list names found in the
 * Kelmaro data folder. A click on a name loads that list's birthday rows on the right as checkable
 * items, all unticked. Three buttons untick all rows, tick all rows, or tick only the rows not yet
 * in the main window's display lines, and a load sets their enabled state together with Import's.
 * ImpGebZeigen returns the ticked rows after Import, and GeburtstageAusKelmaro passes them to
 * GeburtstageImportieren and reports the count.
 */
#include "dialogs/gui/impgebfenster.h"

#include "base/clock.h"
#include "base/dateien.h"
#include "base/dialog.h"
#include "dialogs/gui/dialograhmen.h"
#include "dialogs/kelmaro.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct Sanduhr {
    Sanduhr() { platform::setMousePointer(platform::vbHourglass); }
    ~Sanduhr() { platform::setMousePointer(platform::vbDefault); }
};

} // namespace

ImpGeb::ImpGeb(QWidget *parent, const QStringList &anzeigeZeilen) : QDialog(parent), m_anzeige(anzeigeZeilen)
{
    setObjectName(QStringLiteral("ImpGeb"));
    setWindowTitle(QStringLiteral("Import von Geburtstagen aus Kelmaro"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    DialogSymbolUebernehmen(this, parent);

    auto *bez1 = new QLabel(QStringLiteral("Adresslisten"), this);
    bez1->setObjectName(QStringLiteral("Bezeichnung1"));
    ListeAdr = new QListWidget(this);
    ListeAdr->setObjectName(QStringLiteral("ListeAdr"));
    auto *bez2 = new QLabel(QStringLiteral("Ausgewählte Geburtstagskinder"), this);
    bez2->setObjectName(QStringLiteral("Bezeichnung2"));
    Liste = new QListWidget(this);
    Liste->setObjectName(QStringLiteral("Liste"));
    static const char *const texte[3] = {"Alle abwäh&len", "Alle &wählen", "&Neue wählen"};
    for (int i = 0; i < 3; ++i) {
        befMark[i] = new QPushButton(QString::fromUtf8(texte[i]), this);
        befMark[i]->setObjectName(QStringLiteral("befMark(%1)").arg(i));
        befMark[i]->setAutoDefault(false);
        connect(befMark[i], &QPushButton::clicked, this, [this, i] { befMark_Click(i); });
    }
    befAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    befAbbrechen->setObjectName(QStringLiteral("befAbbrechen"));
    befAbbrechen->setAutoDefault(false);
    befOk = new QPushButton(QStringLiteral("&Importieren"), this);
    befOk->setObjectName(QStringLiteral("befOk"));
    befOk->setAutoDefault(false);
    // Import stays disabled until a loaded address list yields at least one row.
    befOk->setEnabled(false);
    connect(befAbbrechen, &QPushButton::clicked, this, [this] { befAbbrechen_Click(); });
    connect(befOk, &QPushButton::clicked, this, [this] { befOk_Click(); });
    // Only a mouse click reloads; moving the current row by keyboard does not.
    connect(ListeAdr, &QListWidget::itemClicked, this, [this] { ListeAdr_Click(); });

    auto *g = new QGridLayout(this);
    g->addWidget(bez1, 0, 0);
    // Both lists span rows 1–5. The mark buttons take rows 1–3 of column 2, and Import and
    // Abbrechen take rows 4–5.
    g->addWidget(ListeAdr, 1, 0, 5, 1);
    g->addWidget(bez2, 0, 1);
    g->addWidget(Liste, 1, 1, 5, 1);
    for (int i = 0; i < 3; ++i)
        g->addWidget(befMark[i], 1 + i, 2);
    g->addWidget(befOk, 4, 2, Qt::AlignBottom);
    g->addWidget(befAbbrechen, 5, 2, Qt::AlignBottom);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(0, 1);
    resize(640, 380);
    DialogZentrieren(this, parent);

    // The address lists; the first one is read at once.
    m_ordner = KelmaroDatenOrdner();
    const QStringList namen = AdresslistenNamen(m_ordner);
    ListeAdr->addItems(namen);
    if (!namen.isEmpty()) {
        ListeAdr->setCurrentRow(0);
        // The first list is loaded at once, so the right side is filled on opening.
        ListeAdr_Click();
    }
}

void ImpGeb::knoepfeFreigeben(bool an)
{
    befOk->setEnabled(an);
    // The three mark buttons are enabled and disabled together with Import.
    for (QPushButton *b : befMark)
        b->setEnabled(an);
}

void ImpGeb::ListeAdr_Click()
{
    const QListWidgetItem *item = ListeAdr->currentItem();
    if (!item)
        return;
    Sanduhr s;
    // Switching lists discards the ticks made in the previous one.
    Liste->clear();
    QStringList zeilen;
    GeburtstageLesen(AdresslistenDatei(m_ordner, item->text()), zeilen);
    for (const QString &z : std::as_const(zeilen)) {
        auto *it = new QListWidgetItem(z, Liste);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    // A list that yields no rows disables Import and marking.
    knoepfeFreigeben(!zeilen.isEmpty());
}

void ImpGeb::befMark_Click(int index)
{
    Sanduhr s;
    for (int i = 0; i < Liste->count(); ++i) {
        QListWidgetItem *it = Liste->item(i);
        // Index 0 unticks every row and 1 ticks every row. Index 2 ticks only the rows
        // GeburtstagVorhanden does not find in m_anzeige and unticks the rest.
        bool an = index != 0;
        if (index == 2)
            an = !GeburtstagVorhanden(it->text(), m_anzeige);
        it->setCheckState(an ? Qt::Checked : Qt::Unchecked);
    }
    // Clears the current row and the selection, so only the check marks show the choice.
    Liste->setCurrentRow(-1);
    Liste->clearSelection();
}

QStringList ImpGeb::AusgewaehlteZeilen() const
{
    QStringList out;
    for (int i = 0; i < Liste->count(); ++i)
        if (Liste->item(i)->checkState() == Qt::Checked)
            out.append(Liste->item(i)->text());
    return out;
}

void ImpGeb::befOk_Click()
{
    QDialog::done(QDialog::Accepted);
}

void ImpGeb::befAbbrechen_Click()
{
    QDialog::done(QDialog::Rejected);
}

void ImpGeb::reject()
{
    befAbbrechen_Click();
}

QStringList ImpGebZeigen(QWidget *parent, const QStringList &anzeigeZeilen)
{
    ImpGeb dlg(parent, anzeigeZeilen);
    // Abbrechen, Escape or the close box yield an empty list, and nothing is imported.
    if (dlg.exec() != QDialog::Accepted)
        return {};
    return dlg.AusgewaehlteZeilen();
}

int GeburtstageAusKelmaro(QWidget *parent, const QStringList &anzeigeZeilen, const GeburtstagHinzufuegen &hinzufuegen)
{
    const QStringList zeilen = ImpGebZeigen(parent, anzeigeZeilen);
    // Lets the closed dialog's area repaint before the import blocks the event loop.
    QCoreApplication::processEvents();
    int n = 0;
    {
        Sanduhr s;
        // The import also runs for an empty selection; n is the number of rows added.
        n = GeburtstageImportieren(zeilen, hinzufuegen, platform::today());
    }
    // The summary box appears only when at least one row was added.
    if (n > 0)
        platform::MsgBox(GeburtstageImportText(n), platform::vbInformation, QString::fromUtf16(GeburtstageImportTitel));
    return n;
}
