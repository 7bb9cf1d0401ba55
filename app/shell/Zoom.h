#pragma once
// The interface zoom: twelve steps kept as one integer under "hmp.zoomIndex",
// index 5 being 100 %, each step a factor of 1.12. The rules are plain
// functions; ZoomSetting is the one place that reads and writes the setting.
#include <QObject>
#include <QString>

namespace hlm::app::shell {

inline constexpr const char* kZoomIndexKey = "hmp.zoomIndex";
inline constexpr int kDefaultZoomIndex = 5;
inline constexpr int kMinZoomIndex = 0;
inline constexpr int kMaxZoomIndex = 11;
inline constexpr double kZoomStepFactor = 1.12;

//! 1.12 raised to (index − 5), in double precision; no clamping.
double scaleForZoomIndex(int index);
//! The scale × 100 truncated toward zero, then "%": "100%" at 5, "56%" at 0,
//! "547%" at 20; "—%" when the value is too large to show.
QString zoomPercentText(int index);

//! @name The zoom commands (what the View menu and the settings window do)
//! Only the side that moves toward the range clamps: from 20, In gives 11 and
//! Out gives 19; from −3, In gives −2 and Out gives 0.
//! @{
int zoomedIn(int index);
int zoomedOut(int index);
inline constexpr int actualSizeZoomIndex() { return kDefaultZoomIndex; }
//! @}

int clampZoomIndex(int index);

//! Which zoom buttons can act at `index`: each is off exactly where it would do nothing.
struct ZoomButtonStates {
    bool zoomOut = true;
    bool zoomIn = true;
    bool reset = true;
    bool operator==(const ZoomButtonStates&) const = default;
};
ZoomButtonStates zoomButtonStates(int index);

//! The stored zoom index, shared by the main window, the View menu and the
//! settings window. The stored value is clamped to 0..11 when read (a value
//! written by another tool cannot blow the window up) and a value that is not
//! an integer reads as 5.
class ZoomSetting : public QObject {
    Q_OBJECT
public:
    explicit ZoomSetting(QObject* parent = nullptr);

    int index() const { return m_index; }
    double scale() const { return scaleForZoomIndex(m_index); }
    //! Stores the index (clamped to 0..11); emits changed when it differs.
    void setIndex(int index);

    void zoomIn() { setIndex(zoomedIn(m_index)); }
    void zoomOut() { setIndex(zoomedOut(m_index)); }
    void actualSize() { setIndex(actualSizeZoomIndex()); }

    //! The index the settings hold now, clamped as above.
    static int readStored();

signals:
    void changed(int index);

private:
    int m_index = kDefaultZoomIndex;
};

}  // namespace hlm::app::shell
