/*
 * Painting on this device leaves only text behind: the engine stores each text item's string and
 * the y of its baseline, and its other drawing calls do nothing. The two lists grow together, and
 * joining them afterwards turns the painted runs back into readable lines. Nothing clears them, so
 * a recorder gathers all that is painted on it during its life.
 */
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QList>
#include <QStringList>

#include <climits>

#include "app/report/ReportLayout.h"

namespace hlm::test {

//! A paint device of a report sheet's size that keeps the texts drawn on it, one
//! painted run a piece, and draws nothing.
class TextRecorder : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const QStringList& texts() const { return m_engine.texts; }
    //! The painted runs joined into lines: runs on one baseline, one after the other, make one line.
    QStringList lines() const {
        QStringList lines;
        for (qsizetype i = 0; i < m_engine.texts.size(); ++i) {
            // Only the run just before is compared, so the order of painting counts: "Flow" and "
            // 12" at y 100, then "bar" at y 120, give "Flow 12" and "bar". No blank is put between
            // joined runs.
            if (i > 0 && m_engine.baselines[i] == m_engine.baselines[i - 1])
                lines.back() += m_engine.texts[i];
            else
                lines << m_engine.texts[i];
        }
        return lines;
    }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth: return static_cast<int>(app::report::kPageWidthPt);
            case PdmHeight: return static_cast<int>(app::report::kPageHeightPt);
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            // At 72 dots per inch one device unit is one point, the unit of the page size above.
            case PdmPhysicalDpiY: return 72;
            case PdmDepth: return 32;
            case PdmNumColors: return INT_MAX;
            case PdmDevicePixelRatio: return 1;
            case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
            default: return 0;
        }
    }

private:
    struct Engine : QPaintEngine {
        // QPainter emulates features an engine lacks; claiming them all lets its calls arrive here
        // as they are.
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override {
            texts << item.text();
            baselines << at.y();
        }
        Type type() const override { return QPaintEngine::User; }
        QStringList texts;
        QList<qreal> baselines;
    };
    // Mutable because paintEngine() is const yet must hand out a pointer the painter can write
    // through.
    mutable Engine m_engine;
};

}  // namespace hlm::test
