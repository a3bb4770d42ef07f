/*
 * Fills in the camera address dialog through its named fields and buttons and checks which entries
 * it takes. Message boxes go to an answerer installed by the test, which replies at once, so no
 * run waits for a user. Addresses pass in and out as 32-bit numbers with the first part in the
 * highest byte, while the fields hold dotted text.
 */
#include "CamIPAddress.h"
#include "MessageDlg.h"
#include "QTNApplication.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestCamIPAddress : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test function and each data row, also when a failed check has ended it
    // early. The installed lambdas refer to local variables, so they must not stay in place for
    // the next run.
    void cleanup() { MessageDlg::setAnswerer(nullptr); }
    void addressValidation_data();
    void addressValidation();
    void cancelCloses();
};

void TestCamIPAddress::addressValidation_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("valid") << "192.168.1.30" << "255.255.255.0" << true;
    QTest::newRow("part above 255") << "192.168.1.300" << "255.255.255.0" << false;
    QTest::newRow("three parts") << "10.0.0" << "255.0.0.0" << false;
    QTest::newRow("bad mask") << "10.0.0.1" << "255.0.0" << false;
    QTest::newRow("all ones address") << "255.255.255.255" << "255.0.0.0" << false;
    QTest::newRow("all ones mask") << "10.0.0.1" << "255.255.255.255" << false;
}

void TestCamIPAddress::addressValidation()
{
    QFETCH(QString, address);
    QFETCH(QString, mask);
    QFETCH(bool, accepted);
    QList<MessageRequest> shown;
    MessageDlg::setAnswerer([&](const MessageRequest& r) {
        shown.append(r);
        return int(QMessageBox::Ok);
    });
    QWidget owner;
    CamIPAddress dlg(0xC0A80105u, 0xC0A80106u, 0xFFFFFF00u, &owner);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Edit Camera IP Address"));
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("CurrAddVal"))->text(), QStringLiteral("192.168.1.5"));
    auto* addr = dlg.findChild<QLineEdit*>(QStringLiteral("NewAddVal"));
    auto* snm = dlg.findChild<QLineEdit*>(QStringLiteral("NewSnmVal"));
    QCOMPARE(addr->text(), QStringLiteral("192.168.1.6"));
    QCOMPARE(snm->text(), QStringLiteral("255.255.255.0"));
    addr->setText(address);
    snm->setText(mask);
    dlg.findChild<QPushButton*>(QStringLiteral("Ok"))->click();
    // The result is 0 until a dialog is accepted, so a refused entry must leave it there and show
    // one message.
    QCOMPARE(dlg.result(), accepted ? int(QDialog::Accepted) : 0);
    QCOMPARE(shown.size(), accepted ? 0 : 1);
    if (accepted) {
        QCOMPARE(dlg.newAddress(), 0xC0A8011Eu);
        QCOMPARE(dlg.newMask(), 0xFFFFFF00u);
    } else {
        QCOMPARE(shown.first().text, MessageDlg::messageText(6));
        QCOMPARE(shown.first().parent, &owner);
    }
}

void TestCamIPAddress::cancelCloses()
{
    int messages = 0;
    MessageDlg::setAnswerer([&](const MessageRequest&) {
        ++messages;
        return int(QMessageBox::Ok);
    });
    CamIPAddress dlg(0x0A000001u, 0x0A000002u, 0xFF000000u);
    dlg.show();
    dlg.findChild<QLineEdit*>(QStringLiteral("NewAddVal"))->setText(QStringLiteral("garbage"));
    dlg.findChild<QPushButton*>(QStringLiteral("Cancel"))->click();
    // Rejected equals the initial result of 0, so this check, which needs the show() above, is
    // what proves that the dialog closed.
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(messages, 0);
}

int main(int argc, char** argv)
{
    QTNApplication app(argc, argv);
    TestCamIPAddress test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_CamIPAddress.moc"
