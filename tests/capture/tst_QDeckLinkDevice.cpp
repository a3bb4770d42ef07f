#include <QtTest>
class TestQDeckLinkDevice : public QObject { Q_OBJECT private slots: void nothing() {} };
QTEST_GUILESS_MAIN(TestQDeckLinkDevice)
#include "tst_QDeckLinkDevice.moc"
