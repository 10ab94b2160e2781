#pragma once
// The title card "Titel" of the entry program: brings the settings files up to date, shows
// the product name, the version being loaded and the picture of the day, and on its first
// tick loads and shows the main window.
#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

class Titel : public QWidget
{
    Q_OBJECT

  public:
    // Loads the main window, gives it the window state and shows it; false when the program
    // is to end (a second start, a declined file).
    using HauptfensterLaden = std::function<bool(Qt::WindowStates zustand)>;
    explicit Titel(HauptfensterLaden laden, QWidget *parent = nullptr);

    // The load event; the card is shown afterwards unless it was skipped (uebersprungen()).
    void Form_Load();
    // One step of the card (every 200 ms).
    void Zeit_Timer();

    bool uebersprungen() const { return m_uebersprungen; }
    // True when the main window refused to start.
    bool programmEnde() const { return m_ende; }
    // The index of the picture of the day, or -1.
    int feierBild() const { return m_feierBild; }

    QLabel *Emblem = nullptr;
    QLabel *bezInfoDo = nullptr;
    QLabel *BezAutor = nullptr;
    QLabel *ImageFeier[10] = {};
    QLabel *Anzeige = nullptr;
    QTimer *Zeit = nullptr;

  protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;

  private:
    void ersterZustand();
    HauptfensterLaden m_laden;
    Qt::WindowStates m_startZustand = Qt::WindowNoState;
    bool m_erstesResize = false;
    bool m_uebersprungen = false;
    bool m_ende = false;
    float m_ticks = 0;
    int m_feierBild = -1;
};
