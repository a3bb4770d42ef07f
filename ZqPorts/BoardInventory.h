#pragma once
// Board inventory: which electronic assemblies, at which revisions, make up
// a camera (a 256-byte record), and the built-in table of assemblies (rows
// of 580 bytes, kept as data in BoardPartRows.inc).

#include <cstddef>
#include <cstdint>

struct InventoryItem {
    uint16_t partKey;   // high byte category 1..4, low byte index from 1
    uint8_t first;
    uint8_t second;
};

struct InventoryRecord {
    char name[64];      // blank-padded, no terminator
    uint8_t tag[3];     // 'p', 'C', 'b'
    uint8_t count;      // 0..47
    InventoryItem items[47];
};
static_assert(sizeof(InventoryRecord) == 256, "inventory record is 256 bytes");
static_assert(offsetof(InventoryRecord, count) == 67, "count at 67");
static_assert(offsetof(InventoryRecord, items) == 68, "items at 68");

struct BoardPartRow {
    uint16_t key;
    char description[512];
    char partNumber[64];
    char revision;      // '0'..'6' or 'A'..'D'
    char zero;
};
static_assert(sizeof(BoardPartRow) == 580, "part row is 580 bytes");
static_assert(offsetof(BoardPartRow, partNumber) == 514, "part number at 514");
static_assert(offsetof(BoardPartRow, revision) == 578, "revision at 578");

constexpr int kInventoryMaxItems = 47;

InventoryRecord* inventoryInit(InventoryRecord* record);
void inventoryFinalise(InventoryRecord* record);

// The part table: rows in key order, ended by a row with key 0. The
// built-in one comes from the product data; tests pass their own.
const BoardPartRow* builtInPartTable();
int partRowCount(const BoardPartRow* table = builtInPartTable());
int partRowByIndex(int index, BoardPartRow* out, const BoardPartRow* table = builtInPartTable());
int partRowByKey(uint16_t key, BoardPartRow* out, const BoardPartRow* table = builtInPartTable());

// source holds sourceLength bytes; it is a complete record only when it has
// 256 bytes, the tag and a count of at most 47. Returns 1 then, else 0 with
// just the name taken from the source text.
int inventoryAssign(InventoryRecord* record, const char* source, size_t sourceLength);
int inventoryCopy(const InventoryRecord* from, InventoryRecord* to);
int inventorySetName(InventoryRecord* record, const char* text);
// out: 65 bytes, so that a name of 64 non-blank characters is terminated.
int inventoryGetName(const InventoryRecord* record, char* out, size_t outSize);
int inventoryAddOrUpdate(InventoryRecord* record, uint16_t key, uint8_t first, uint8_t second);
int inventoryUpdate(InventoryRecord* record, uint16_t key, uint8_t first, uint8_t second);
int inventoryRemove(InventoryRecord* record, uint16_t key);
int inventoryContains(const InventoryRecord* record, uint16_t key);
