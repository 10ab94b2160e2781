#pragma once
// The program's printer: one process-wide object (Printer()) that every print of the
// system goes through. It works like the classic printer object of the window toolkit:
//
// - Units are centimetres. The scale's origin is the top-left corner of the printable
//   area unless the caller moves it: setScaleLeft(-2) puts x = 0 two centimetres right of
//   the printable edge, setScaleTop(-RandY) applies a top margin to every page.
//   ScaleWidth()/ScaleHeight() are the size of the printable area (they do not change with
//   the origin), so the right edge is ScaleLeft() + ScaleWidth() and the bottom edge
//   ScaleTop() + ScaleHeight().
// - CurrentX()/CurrentY() is the print position: the top-left corner of the next text.
//   Print() prints at it and ends the line (x back to ScaleLeft(), y one line lower);
//   PrintOhneZeilenende() prints and leaves x behind the text. A CR, LF or CR LF inside
//   the text starts a new line at the left edge, as the classic printer did. A line that
//   would pass the bottom of the printable area goes onto a new page of the job.
// - TextWidth()/TextHeight() measure with the present font on the present device (the
//   height of one line is TextHeight("Ay")).
// - A job begins by itself at its first output (text, line, box) and ends with EndDoc();
//   a job that drew nothing leaves no trace. NewPage() starts the next page of the open
//   job. Copies are the caller's own loop of jobs; the device's copy count stays 1.
// - Paper: a printer's own paper as the print command would take it (the user's options,
//   then the queue's defaults from its driver; the regional settings' paper when the print
//   service names none); the PDF device prints on A4. Orientation() is 1 (portrait) or 2
//   (landscape).
//
// Devices: the system's printers, the device "PDF-Datei" (each job its own file
// NNNN-<PresetName>.pdf, numbered on from the highest file in the folder; folder
// $QUENDRA_DRUCK_PDF, else "Dorvel-Ausdrucke" in the documents folder; used when no
// printer is installed and always when $QUENDRA_DRUCK_PDF is set), and a recording
// device with fixed metrics for unit tests (DruckerAufzeichnen()). Qt's PDF writer draws
// every job; a printer's job is handed to its queue through the print service
// (base/gui/druckdienst.h), every question to it bounded to a few seconds. When the print
// service cannot be reached or has no printer when a print command starts, the PDF device
// stands in, and the first job written in a run tells the user so and where the file is;
// the next print command asks the print service again.
//
// Errors: a printer step that fails (no device, PDF folder not writable, the queue is gone
// or rejects jobs, the print service does not answer, it refuses the finished job)
// aborts the open job and sets Fehler() to a run-time error number (482 printer error,
// 75/76 for the PDF folder). Output is skipped while the error is set, so the caller's
// routine runs on to its report: the caller reports it once with FehlerMelden(kontext),
// which also clears it. A print service that went silent fails the rest of the print
// command at once, and is reported once: later reports of it give the first answer again
// without a box. A job the service took in whole but did not confirm may still print: its
// report says so, and it counts as handed over.
#include <QColor>
#include <QFont>
#include <QList>
#include <QPen>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>

// One device of the printer list.
struct DruckerInfo {
    QString name;
    QString port;
};

// The name of the PDF device.
inline constexpr const char16_t *kPdfGeraet = u"PDF-Datei";

// The pen of a line (linie) or a frame, breitePt points wide, at einheitenJePunkt device
// units per point. A line ends flat at its end points, as long as it was asked for: the
// dashes of a dashed frame keep their gaps however wide the pen is.
QPen DruckStift(const QColor &farbe, double breitePt, double einheitenJePunkt, bool linie);

// What a device has to do. Positions are centimetres from the top-left corner of the
// printable area; y of a text is its top.
class DruckerGeraet
{
public:
    virtual ~DruckerGeraet() = default;
    virtual QString name() const = 0;
    virtual QString port() const = 0;
    // Size of the printable area.
    virtual QSizeF flaeche(bool quer) const = 0;
    // Width of one line of text, height of one line, in cm.
    virtual double breite(const QString &text, const QFont &schrift) const = 0;
    virtual double hoehe(const QFont &schrift) const = 0;
    // Start a job (0, or a run-time error number); auftrag names it (PDF file name).
    virtual int beginnen(const QString &auftrag, bool quer) = 0;
    virtual int neueSeite(bool quer) = 0;
    virtual void text(double x, double y, const QString &text, const QFont &schrift, const QColor &farbe) = 0;
    virtual void linie(double x1, double y1, double x2, double y2, const QColor &farbe, double breitePt) = 0;
    virtual void rechteck(const QRectF &r, const QColor &farbe, double breitePt, bool gefuellt) = 0;
    // End the job (0, or a run-time error number).
    virtual int beenden() = 0;
    // Abandon the job; nothing of it is kept.
    virtual void abbrechen() = 0;
    // Why the PDF device stands in for the system's printer (0: it does not).
    enum Ersatz { KeinErsatz, KeinDienst, KeinDrucker };
    virtual Ersatz ersatz() const { return KeinErsatz; }
    // The last job failed, but the print service has its whole document: it may still print.
    virtual bool vielleichtGedruckt() const { return false; }
    // The file the last job was written to (PDF device).
    virtual QString ablage() const { return QString(); }
};

// The recording device of the unit tests: fixed metrics (a character is 0.02 cm per
// point wide, a line 0.05 cm per point high: 10 pt gives 0.2 cm and 0.5 cm), a printable
// area of 20 x 28 cm (portrait) or 28 x 20 cm (landscape), and every step kept.
class DruckAufzeichnung : public DruckerGeraet
{
public:
    struct Schritt {
        enum Art { Text, Linie, Rechteck, Seite, Ende, Abbruch } art = Text;
        double x = 0, y = 0, x2 = 0, y2 = 0; // Text: x, y; lines and boxes: both corners
        QString text;
        QString schrift;
        double groesse = 0;
        bool fett = false, kursiv = false, gefuellt = false;
        QColor farbe;
        QPen stift; // lines and boxes: the pen a device draws them with, its width in points
        int auftrag = 0; // 1 for the first job
        int seite = 0;   // page within the job, 1 for the first
    };
    QList<Schritt> schritte;
    int auftraege = 0;    // jobs begun
    int beendet = 0;      // jobs ended
    QString geraetName = QStringLiteral("Aufzeichnung");
    QString geraetPort = QStringLiteral("test:");
    QList<DruckerInfo> liste = {{QStringLiteral("Aufzeichnung"), QStringLiteral("test:")}};
    QStringList auftragsNamen;
    // Test switches: the run-time error that the next beginnen() / beenden() gives.
    int fehlerBeimBeginnen = 0;
    int fehlerBeimBeenden = 0;

    QString name() const override { return geraetName; }
    QString port() const override { return geraetPort; }
    QSizeF flaeche(bool quer) const override { return quer ? QSizeF(28, 20) : QSizeF(20, 28); }
    double breite(const QString &text, const QFont &schrift) const override;
    double hoehe(const QFont &schrift) const override;
    int beginnen(const QString &auftrag, bool quer) override;
    int neueSeite(bool quer) override;
    void text(double x, double y, const QString &text, const QFont &schrift, const QColor &farbe) override;
    void linie(double x1, double y1, double x2, double y2, const QColor &farbe, double breitePt) override;
    void rechteck(const QRectF &r, const QColor &farbe, double breitePt, bool gefuellt) override;
    int beenden() override;
    void abbrechen() override;

    // Test helpers: the texts printed (in order), of one job (0: all).
    QStringList texte(int auftrag = 0) const;
    QList<Schritt> textSchritte(int auftrag = 0) const;
    void leeren();

private:
    int m_seite = 0;
};

class Drucker
{
public:
    Drucker();
    ~Drucker();
    Drucker(const Drucker &) = delete;
    Drucker &operator=(const Drucker &) = delete;

    // --- device ---------------------------------------------------------------------
    QString DeviceName();
    QString Port();
    // Makes the named device current (an open job is ended first). Under
    // $QUENDRA_DRUCK_PDF the PDF device stays. False when no device has that name.
    bool GeraetWaehlen(const QString &name);
    // The devices to choose from: the system's printers in the system's order, then
    // "PDF-Datei"; under $QUENDRA_DRUCK_PDF only "PDF-Datei"; the recording device's
    // list while recording.
    QList<DruckerInfo> Geraete();
    // Test use: replaces the device (the old one is dropped with its open job).
    void GeraetSetzen(std::unique_ptr<DruckerGeraet> geraet);
    // A print command starts: the print service is asked again, also by a PDF device that
    // stands in for a printer, and a silent service is reported anew.
    void DruckbefehlBeginnt();
    // Back to the default device: $QUENDRA_DRUCK_PDF, else the system's default printer,
    // else "PDF-Datei". Also resets orientation, scale, position and font.
    void Zuruecksetzen();

    // --- page and scale (cm) --------------------------------------------------------------
    int Orientation() const { return m_quer ? 2 : 1; }
    void setOrientation(int o);
    // Scale mode centimetres: the origin goes back to the printable area's corner.
    void SkalaZentimeter();
    double ScaleLeft() const { return m_scaleLeft; }
    double ScaleTop() const { return m_scaleTop; }
    void setScaleLeft(double v) { m_scaleLeft = v; }
    void setScaleTop(double v) { m_scaleTop = v; }
    double ScaleWidth();
    double ScaleHeight();

    // --- position and text ------------------------------------------------------------------
    double CurrentX() const { return m_x; }
    double CurrentY() const { return m_y; }
    void setCurrentX(double x) { m_x = x; }
    void setCurrentY(double y) { m_y = y; }
    void Print(const QString &text = QString());
    void PrintOhneZeilenende(const QString &text);
    double TextWidth(const QString &text);
    double TextHeight(const QString &text);

    // --- lines and boxes (the position moves to the second corner) ----------------------------
    void Linie(double x1, double y1, double x2, double y2);
    void Rechteck(double x1, double y1, double x2, double y2, bool gefuellt = false);
    // Line width in points (default 0.75, one screen pixel).
    double DrawWidth() const { return m_linienBreite; }
    void setDrawWidth(double punkte) { m_linienBreite = punkte; }

    // --- font and colour ---------------------------------------------------------------------
    QString FontName() const { return m_schrift.family(); }
    double FontSize() const { return m_schrift.pointSizeF(); }
    bool FontBold() const { return m_schrift.bold(); }
    bool FontItalic() const { return m_schrift.italic(); }
    bool FontUnderline() const { return m_schrift.underline(); }
    void setFontName(const QString &name);
    void setFontSize(double punkte);
    void setFontBold(bool b) { m_schrift.setBold(b); }
    void setFontItalic(bool b) { m_schrift.setItalic(b); }
    void setFontUnderline(bool b) { m_schrift.setUnderline(b); }
    // Name, size, bold and italic at once (underline off).
    void setSchrift(const QString &name, double punkte, bool fett = false, bool kursiv = false);
    QFont Font() const { return m_schrift; }
    QColor ForeColor() const { return m_farbe; }
    void setForeColor(const QColor &c) { m_farbe = c; }

    // --- job --------------------------------------------------------------------------------
    bool AuftragOffen() const { return m_offen; }
    // Names the next job (its PDF file) for prints that pass no print-setup dialog;
    // otherwise a job is named by PresetName(), or "Druck" when that is empty.
    void AuftragBenennen(const QString &name) { m_auftragsName = name; }
    void NewPage();
    void EndDoc();
    void KillDoc();

    // --- errors -----------------------------------------------------------------------------
    int Fehler() const { return m_fehler; }
    void FehlerLoeschen()
    {
        m_fehler = 0;
        m_fehlerStumm = m_fehlerUngewiss = false;
    }
    // Reports a pending printer error through the common error report with the caller's
    // context sentence and clears it; 0 when there was none, else the report's answer
    // (5 go on, 2 leave).
    int FehlerMelden(const QString &kontext);
    // How many printer errors were reported so far in this run.
    int GemeldeteFehler() const { return m_gemeldet; }
    // How many jobs the device took so far in this run, with those that may still print.
    int Uebergeben() const { return m_uebergeben; }

private:
    DruckerGeraet &geraet();
    bool bereit();
    void fehler(int nummer);
    void zeilenende();
    void ausgeben(const QString &text, bool zeilenende);
    void ersatzMelden();

    std::unique_ptr<DruckerGeraet> m_geraet;
    bool m_offen = false;
    bool m_seiteLeer = true;
    bool m_quer = false;
    double m_scaleLeft = 0, m_scaleTop = 0;
    double m_x = 0, m_y = 0;
    double m_linienBreite = 0.75;
    QFont m_schrift;
    QColor m_farbe = Qt::black;
    int m_fehler = 0;
    QString m_auftragsName;
    bool m_ersatzGemeldet = false;
    int m_gemeldet = 0;
    int m_uebergeben = 0;
    bool m_fehlerStumm = false;      // the pending error came from a silent print service
    bool m_fehlerUngewiss = false;   // the pending error's job may still print
    int m_stummAntwort = 0;          // the answer to this command's report of the silence
};

// The process-wide printer.
Drucker &Printer();

// Tests: makes a fresh recording device the printer's device and returns it.
DruckAufzeichnung &DruckerAufzeichnen();
