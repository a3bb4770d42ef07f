/*
 * Checks the fixed-size inventory record, which holds a space-padded name, a tag, a count and up
 * to 47 parts, and the part tables that describe part keys. The record tests build a record with
 * inventoryInit, change it through the inventory functions and then look at its raw fields, so
 * they pin down the memory layout as well as the results. Sources that are too short, untagged or
 * carry an impossible count are fed in to show what is still accepted from them. The table tests
 * search small tables by index and by key and check that the search ends at the row with key 0.
 */
#include "BoardInventory.h"

#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// Three real rows and the terminating row, which the lookups need to find the end, as no length is
// passed to them.
const BoardPartRow kRows[] = {
    { 0x0101, "Sensor board", "PN-1001", 'A', 0 },
    { 0x0102, "Sensor board, second issue", "PN-1002", '3', 0 },
    { 0x0201, "Interface board", "PN-2001", 'D', 0 },
    { 0, "", "", 0, 0 },
};

// Takes all 64 bytes, padding included. The explicit length is needed because a full name has no
// terminator.
QByteArray nameOf(const InventoryRecord& record)
{
    return QByteArray(record.name, 64);
}

} // namespace

class tst_BoardInventory : public QObject {
    Q_OBJECT

private slots:
    void newRecord()
    {
        InventoryRecord record;
        // Filled with a non-zero pattern first, so that a field inventoryInit forgets does not
        // look cleared by chance.
        std::memset(&record, 0xEE, sizeof record);
        QCOMPARE(inventoryInit(&record), &record);
        QCOMPARE(nameOf(record), QByteArray(64, ' '));
        QCOMPARE(QByteArray(reinterpret_cast<char*>(record.tag), 3), QByteArray("pCb"));
        QCOMPARE(int(record.count), 0);
        // 47 items of 4 bytes each: 47 * 4 = 188.
        QCOMPARE(QByteArray(reinterpret_cast<char*>(record.items), 188), QByteArray(188, '\0'));
    }

    void fullRecordRefusesNewKeyButUpdatesOld()
    {
        InventoryRecord record;
        inventoryInit(&record);
        // Adds the keys 0x0101 to 0x012F, which takes up every slot. Items stay in the order they
        // were added, so key 0x0105 is found at index 4 below.
        for (int i = 1; i <= 47; ++i)
            QCOMPARE(inventoryAddOrUpdate(&record, uint16_t(0x0100 + i), uint8_t(i), 0), 1);
        QCOMPARE(inventoryAddOrUpdate(&record, 0x0300, 1, 1), 0);
        QCOMPARE(inventoryAddOrUpdate(&record, 0x0105, 9, 9), 1);
        QCOMPARE(int(record.count), 47);
        QCOMPARE(int(record.items[4].first), 9);
        // Unlike inventoryAddOrUpdate, this call only changes parts already present, so an unknown
        // key gives 0.
        QCOMPARE(inventoryUpdate(&record, 0x0300, 1, 1), 0);
        QCOMPARE(inventoryUpdate(&record, 0x0101, 2, 3), 1);
        QCOMPARE(int(record.items[0].second), 3);
    }

    void removeKeepsOrder()
    {
        InventoryRecord record;
        inventoryInit(&record);
        inventoryAddOrUpdate(&record, 0x0101, 1, 1);
        inventoryAddOrUpdate(&record, 0x0102, 2, 2);
        inventoryAddOrUpdate(&record, 0x0103, 3, 3);
        // Removing the first item makes the later ones move down by one, which the two index
        // checks below would miss if the last item were swapped into the gap.
        QCOMPARE(inventoryRemove(&record, 0x0101), 1);
        QCOMPARE(int(record.count), 2);
        QCOMPARE(record.items[0].partKey, uint16_t(0x0102));
        QCOMPARE(record.items[1].partKey, uint16_t(0x0103));
        QCOMPARE(inventoryRemove(&record, 0x0101), 0);
        QCOMPARE(inventoryContains(&record, 0x0103), 1);
        QCOMPARE(inventoryContains(&record, 0x0101), 0);
    }

    void names()
    {
        InventoryRecord record;
        inventoryInit(&record);
        char out[65];
        // Three bytes are no complete record, so the result is 0, yet they are still taken as the
        // name and padded with spaces to 64.
        QCOMPARE(inventoryAssign(&record, "ABC", 3), 0);
        QCOMPARE(nameOf(record), QByteArray("ABC") + QByteArray(61, ' '));
        inventoryGetName(&record, out, sizeof out);
        QCOMPARE(QByteArray(out), QByteArray("ABC"));
        // Six characters more than fit: the name is cut to 64, and reading it back needs the 65th
        // byte of out for the terminator.
        std::string longName(70, 'N');
        inventorySetName(&record, longName.c_str());
        QCOMPARE(nameOf(record), QByteArray(64, 'N'));
        inventoryGetName(&record, out, sizeof out);
        QCOMPARE(std::strlen(out), size_t(64));
        // An empty name is stored as spaces only, and reading it back strips them all.
        inventorySetName(&record, "");
        inventoryGetName(&record, out, sizeof out);
        QCOMPARE(QByteArray(out), QByteArray());
    }

    void assignChecksTheSource_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("tagged");
        QTest::addColumn<int>("result");
        QTest::newRow("complete record") << 256 << 3 << true << 1;
        QTest::newRow("count 47") << 256 << 47 << true << 1;
        QTest::newRow("count above 47") << 256 << 48 << true << 0;
        QTest::newRow("count 255") << 256 << 255 << true << 0;
        QTest::newRow("untagged") << 256 << 3 << false << 0;
        // 67 bytes cover the 64 of the name and the 3 of the tag: a valid tag alone does not make
        // the source a record.
        QTest::newRow("short source with tag") << 67 << 3 << true << 0;
        QTest::newRow("one byte short") << 255 << 3 << true << 0;
    }
    void assignChecksTheSource()
    {
        QFETCH(int, length);
        QFETCH(int, count);
        QFETCH(bool, tagged);
        QFETCH(int, result);
        InventoryRecord source;
        inventoryInit(&source);
        inventorySetName(&source, "Camera");
        inventoryAddOrUpdate(&source, 0x0101, 1, 2);
        if (!tagged)
            source.tag[0] = 'x';
        // Set by hand, so the count may differ from the single part really added. The check is on
        // the range 0 to 47, not on whether the slots are in use.
        source.count = uint8_t(count);
        // The source lives at the end of a buffer of exactly its length, so
        // a read past it would leave the allocation (ASan builds see it).
        QByteArray bytes(reinterpret_cast<const char*>(&source), length);
        std::unique_ptr<char[]> exact(new char[size_t(length)]);
        std::memcpy(exact.get(), bytes.constData(), size_t(length));
        InventoryRecord record;
        inventoryInit(&record);
        QCOMPARE(inventoryAssign(&record, exact.get(), size_t(length)), result);
        // The name is taken over in every row, also where the rest of the source is refused; only
        // the count and the items depend on the result.
        QCOMPARE(nameOf(record), QByteArray("Camera") + QByteArray(58, ' '));
        if (result) {
            QCOMPARE(int(record.count), count);
            QCOMPARE(record.items[0].second, uint8_t(2));
        } else {
            QCOMPARE(int(record.count), 0);
        }
    }

    void corruptCountIsNeverTrusted()
    {
        InventoryRecord record;
        inventoryInit(&record);
        record.count = 200; // as a copied foreign record might carry
        // The key is absent, so each search runs to its end. Going by the count it would cover 200
        // * 4 = 800 bytes, far beyond the 256 of the record; the loops have to stop at slot 47.
        QCOMPARE(inventoryContains(&record, 0x0999), 0);
        QCOMPARE(inventoryAddOrUpdate(&record, 0x0999, 1, 1), 0);
        QCOMPARE(inventoryRemove(&record, 0x0999), 0);
        InventoryRecord copy;
        // A copy is byte for byte and carries the bad count along, so the other functions cannot
        // rely on a copied record having a valid one.
        QCOMPARE(inventoryCopy(&record, &copy), 1);
        QCOMPARE(std::memcmp(&copy, &record, sizeof copy), 0);
    }

    void partTable()
    {
        // The terminating row is not counted, so the valid indexes are 0 to 2 and index 3 is
        // refused below.
        QCOMPARE(partRowCount(kRows), 3);
        BoardPartRow row {};
        QCOMPARE(partRowByIndex(2, &row, kRows), 1);
        QCOMPARE(QByteArray(row.partNumber), QByteArray("PN-2001"));
        QCOMPARE(partRowByIndex(3, &row, kRows), 0);
        QCOMPARE(partRowByIndex(-1, &row, kRows), 0);
        QCOMPARE(partRowByKey(0x0102, &row, kRows), 1);
        QCOMPARE(row.revision, '3');
        // Key 0 marks the end of a table and must not be found as a part.
        QCOMPARE(partRowByKey(0, &row, kRows), 0);
        QCOMPARE(partRowByKey(0x0301, &row, kRows), 0);
    }

    // The terminating row ends the table: what lies beyond it is no row.
    void partTableEndsAtTerminatingRow()
    {
        const BoardPartRow rows[] = {
            { 0x0101, "Sensor board", "PN-1001", 'A', 0 },
            { 0, "", "", 0, 0 },
            { 0x0201, "Interface board", "PN-2001", 'D', 0 },
        };
        QCOMPARE(partRowCount(rows), 1);
        BoardPartRow row {};
        QCOMPARE(partRowByIndex(1, &row, rows), 0);
        QCOMPARE(partRowByKey(0x0201, &row, rows), 0);
        // Still the zero from the initialisation: neither failed lookup has copied a row.
        QCOMPARE(row.key, uint16_t(0));
    }

    // Lookups on an empty table (the built-in one ships without rows, a
    // table of only the terminating row, no table) find nothing and leave
    // the caller's row as it was.
    void emptyPartTable_data()
    {
        QTest::addColumn<int>("table");
        QTest::newRow("built-in") << 0;
        QTest::newRow("terminating row only") << 1;
        QTest::newRow("no table") << 2;
    }
    void emptyPartTable()
    {
        static const BoardPartRow terminatorOnly[] = { { 0, "", "", 0, 0 } };
        // The order must match the numbers in the data function, which serve as indexes here.
        const BoardPartRow* const tables[] = { builtInPartTable(), terminatorOnly, nullptr };
        QFETCH(int, table);
        const BoardPartRow* rows = tables[table];
        QCOMPARE(partRowCount(rows), 0);
        BoardPartRow row {};
        // A marker no table contains, so any write to the row by a failed lookup shows in the last
        // check.
        row.key = 0x7777;
        for (int index : { 0, 1, -1 })
            QCOMPARE(partRowByIndex(index, &row, rows), 0);
        // Key 0 is tried as well because it equals the key of the terminating row.
        for (uint16_t key : { uint16_t(0x0101), uint16_t(0) })
            QCOMPARE(partRowByKey(key, &row, rows), 0);
        QCOMPARE(row.key, uint16_t(0x7777));
    }
};

QTEST_GUILESS_MAIN(tst_BoardInventory)
#include "tst_BoardInventory.moc"
