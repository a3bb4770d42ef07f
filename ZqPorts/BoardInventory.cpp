/*
 * Edits a fixed 256-byte inventory record in place and looks rows up in a part table that ends at
 * key 0. Items sit packed at the front of the slot array and the count byte tells how many are in
 * use, so adding appends, removing closes the gap, and searches stop at the count. Names are
 * padded with blanks and have no terminator, so the setters and the getter convert from and to C
 * strings. Raw bytes enter through inventoryAssign, which checks size, tag and count before it
 * takes the whole record.
 */
#include "BoardInventory.h"

#include <algorithm>
#include <cstring>

namespace {

const uint8_t kTag[3] = { 0x70, 0x43, 0x62 };

const BoardPartRow kBuiltInRows[] = {
#include "BoardPartRows.inc"
    { 0, "", "", 0, 0 },
};

// A record that came from outside may carry any count; never walk past the
// 47 item slots whatever it says.
int itemCount(const InventoryRecord* record)
{
    return std::min<int>(record->count, kInventoryMaxItems);
}

// Stops at a NUL, at maxLength or at 64 bytes, then blanks the rest, so a shorter name leaves
// nothing of the old one behind. A null text gives 64 blanks.
void setBlankName(InventoryRecord* record, const char* text, size_t maxLength)
{
    size_t n = 0;
    if (text) {
        maxLength = std::min<size_t>(maxLength, sizeof record->name);
        while (n < maxLength && text[n])
            ++n;
        std::memcpy(record->name, text, n);
    }
    std::memset(record->name + n, ' ', sizeof record->name - n);
}

int findItem(const InventoryRecord* record, uint16_t key)
{
    for (int i = 0; i < itemCount(record); ++i)
        if (record->items[i].partKey == key)
            return i;
    return -1;
}

} // namespace

InventoryRecord* inventoryInit(InventoryRecord* record)
{
    if (!record)
        return record;
    std::memset(record, 0, sizeof *record);
    std::memset(record->name, ' ', sizeof record->name);
    std::memcpy(record->tag, kTag, sizeof kTag);
    return record;
}

void inventoryFinalise(InventoryRecord*)
{
}

const BoardPartRow* builtInPartTable()
{
    return kBuiltInRows;
}

int partRowCount(const BoardPartRow* table)
{
    int n = 0;
    while (table && table[n].key != 0)
        ++n;
    return n;
}

int partRowByIndex(int index, BoardPartRow* out, const BoardPartRow* table)
{
    // A null table counts as 0 rows, so the range test refuses it as well.
    if (!out || index < 0 || index >= partRowCount(table))
        return 0;
    *out = table[index];
    return 1;
}

int partRowByKey(uint16_t key, BoardPartRow* out, const BoardPartRow* table)
{
    if (!out || !table)
        return 0;
    for (const BoardPartRow* row = table; row->key != 0; ++row) {
        if (row->key == key) {
            *out = *row;
            return 1;
        }
    }
    return 0;
}

int inventoryAssign(InventoryRecord* record, const char* source, size_t sourceLength)
{
    if (!record)
        return 0;
    // Set before the checks, so the name changes even when the source is refused.
    setBlankName(record, source, sourceLength);
    if (!source || sourceLength < sizeof(InventoryRecord))
        return 0;
    if (std::memcmp(source + offsetof(InventoryRecord, tag), kTag, sizeof kTag) != 0)
        return 0;
    // Compared as unsigned: a byte of 0xFF is 255 and refused, where a signed char would be -1 and
    // pass.
    if (static_cast<uint8_t>(source[offsetof(InventoryRecord, count)]) > kInventoryMaxItems)
        return 0;
    std::memcpy(record, source, sizeof *record);
    return 1;
}

int inventoryCopy(const InventoryRecord* from, InventoryRecord* to)
{
    // memcpy must not get overlapping ranges, hence the test for a copy onto itself.
    if (from && to && from != to)
        std::memcpy(to, from, sizeof *to);
    return 1;
}

int inventorySetName(InventoryRecord* record, const char* text)
{
    if (record)
        setBlankName(record, text, sizeof record->name);
    return 1;
}

int inventoryGetName(const InventoryRecord* record, char* out, size_t outSize)
{
    if (!record || !out || outSize == 0)
        return 1;
    size_t n = sizeof record->name;
    while (n > 0 && record->name[n - 1] == ' ')
        --n;
    // One byte is kept for the terminator: an outSize of 10 takes at most 9 characters.
    n = std::min(n, outSize - 1);
    std::memcpy(out, record->name, n);
    out[n] = '\0';
    return 1;
}

int inventoryAddOrUpdate(InventoryRecord* record, uint16_t key, uint8_t first, uint8_t second)
{
    if (!record)
        return 0;
    // A known key is updated even in a full record; only a new one needs a free slot.
    int at = findItem(record, key);
    if (at >= 0) {
        record->items[at].first = first;
        record->items[at].second = second;
        return 1;
    }
    int count = itemCount(record);
    if (count >= kInventoryMaxItems)
        return 0;
    record->items[count] = { key, first, second };
    record->count = static_cast<uint8_t>(count + 1);
    return 1;
}

int inventoryUpdate(InventoryRecord* record, uint16_t key, uint8_t first, uint8_t second)
{
    if (!record)
        return 0;
    int at = findItem(record, key);
    if (at < 0)
        return 0;
    record->items[at].first = first;
    record->items[at].second = second;
    return 1;
}

int inventoryRemove(InventoryRecord* record, uint16_t key)
{
    if (!record)
        return 0;
    int at = findItem(record, key);
    if (at < 0)
        return 0;
    int count = itemCount(record);
    // With count 5 and at 1, items 2 to 4 move down one and slot 4 is cleared. For the last item
    // the length is 0.
    std::memmove(&record->items[at], &record->items[at + 1], static_cast<size_t>(count - at - 1) * sizeof(InventoryItem));
    std::memset(&record->items[count - 1], 0, sizeof(InventoryItem));
    record->count = static_cast<uint8_t>(count - 1);
    return 1;
}

int inventoryContains(const InventoryRecord* record, uint16_t key)
{
    return record && findItem(record, key) >= 0 ? 1 : 0;
}
