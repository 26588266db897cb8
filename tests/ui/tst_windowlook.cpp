// What the window draws where controls lie over one another.
#include "ui/URxTx01.h"
#include "ui/look.h"
#include "windowtesting.h"

#include <QImage>
#include <QTest>

class WindowLookTest : public WindowTest
{
    Q_OBJECT

private:
    // Where a control lies in the window.
    QRect areaOf(const char *name) const
    {
        QWidget *widget = control(name);
        return QRect(widget->mapTo(form(), QPoint(0, 0)), widget->size());
    }
    // The window's pixels under a control.
    QImage pixelsUnder(const char *name) const { return form()->grab(areaOf(name)).toImage(); }

private slots:
    void initTestCase() { vesk::installClassicLook(); }
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    // A shown timer box hides the grey hint that lies beneath it.
    void timerBox_coversTheHintBeneath_data()
    {
        QTest::addColumn<QByteArray>("function");
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<QByteArrayList>("hint");
        QTest::newRow("relay 1") << QByteArray("RBF12") << QByteArray("Timer1Box")
                                 << QByteArrayList{"Label12", "Label13", "Label14"};
        QTest::newRow("relay 2") << QByteArray("RBF22") << QByteArray("Timer2Box")
                                 << QByteArrayList{"Label8", "Label6", "Label11"};
    }

    void timerBox_coversTheHintBeneath()
    {
        QFETCH(QByteArray, function);
        QFETCH(QByteArray, box);
        QFETCH(QByteArrayList, hint);
        QTest::mouseClick(control(function.constData()), Qt::LeftButton);
        QVERIFY(control(box.constData())->isVisible());
        // The hint lies wholly beneath the box and shows, or hiding it below
        // would prove nothing.
        const QRect boxArea = areaOf(box.constData());
        for (const QByteArray &label : hint) {
            QVERIFY2(control(label.constData())->isVisible(), label.constData());
            QVERIFY2(boxArea.contains(areaOf(label.constData())), label.constData());
        }
        const QImage withHint = pixelsUnder(box.constData());
        for (const QByteArray &label : hint)
            control(label.constData())->hide();
        QCOMPARE(pixelsUnder(box.constData()), withHint);
    }

    // The label beneath an arrow keeps its text clear of the arrow: no pixel
    // of the text lies on or next to a pixel of the arrow.
    void arrowLabel_keepsClearOfTheArrow_data()
    {
        QTest::addColumn<QByteArray>("arrow");
        QTest::addColumn<QByteArray>("label");
        QTest::newRow("A to B") << QByteArray("P01") << QByteArray("Label28");
        QTest::newRow("B to C") << QByteArray("P03") << QByteArray("Label27");
    }

    void arrowLabel_keepsClearOfTheArrow()
    {
        QFETCH(QByteArray, arrow);
        QFETCH(QByteArray, label);
        const QImage withLabel = pixelsUnder(arrow.constData());
        control(label.constData())->hide();
        const QImage alone = pixelsUnder(arrow.constData());
        // The corner pixel serves as the background colour, so the arrow must leave the top left
        // corner of its area free.
        const QRgb background = alone.pixel(0, 0);
        const QRect area = alone.rect();
        int arrowPixels = 0;
        for (int y = 0; y < alone.height(); ++y) {
            for (int x = 0; x < alone.width(); ++x) {
                if (alone.pixel(x, y) == background)
                    continue;
                ++arrowPixels;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint near(x + dx, y + dy);
                        // Neighbours outside the picture are skipped: for an arrow pixel at x = 0,
                        // those at x = -1 have no pixel to compare.
                        QVERIFY2(!area.contains(near) || withLabel.pixel(near) == alone.pixel(near),
                                 qPrintable(QStringLiteral("text touches the arrow at %1,%2")
                                                .arg(near.x())
                                                .arg(near.y())));
                    }
                }
            }
        }
        // Without this check, an area of one plain colour would pass with nothing compared.
        QVERIFY(arrowPixels > 0);
    }
};

QTEST_MAIN(WindowLookTest)
#include "tst_windowlook.moc"
