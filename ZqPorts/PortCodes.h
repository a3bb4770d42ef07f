#pragma once
// Code tables and small converters the port library carries for the family
// of port kinds: descriptor codes by model, camera condition codes, address
// texts, the host memory budget and the packed pixel formats.

#include <cstddef>
#include <cstdint>

// Sensor code of a descriptor; withOption is the model's variant flag.
uint32_t sensorCodeFor(uint32_t model, uint32_t subModel, uint32_t withOption);
// Colour-pattern code of a descriptor; variant is the model's variant word.
uint32_t colourPatternCodeFor(uint32_t model, uint32_t subModel, uint32_t variant);

// Port error code for a camera condition code (0 when there is none).
int portErrorForCondition(int condition);

// "a.b.c.d", optionally as "[a.b.c.d]"; most significant part first.
uint32_t ipv4FromText(const char* text);
// "aa:bb:cc:dd:ee:ff" (any separators): the low 32 bits into low, the high
// 16 into high. An empty or null text leaves both untouched.
void macFromText(const char* text, uint32_t* low, uint32_t* high);

// Memory the host may give to buffers: the physical memory less a reserve
// for the system, never below 0.
void hostMemoryBudget(uint32_t* low, uint32_t* high);
uint64_t memoryBudgetFor(uint64_t physicalBytes);

uint32_t packVersionPair(uint16_t a, uint16_t b, uint32_t c);
// Granule of region sizes for a model.
uint32_t modelGranule(uint32_t model);

// Packed pixels: 10 bits in 5 bytes per 4 pixels, 12 bits in 3 bytes per 2
// pixels, least significant bits first. A count that does not fill the last
// group reads and writes only the bytes its pixels need. Each returns count.
uint32_t packedBytes10(uint32_t count);
uint32_t packedBytes12(uint32_t count);
uint32_t unpack10Bit(const uint8_t* in, uint16_t* out, uint32_t count);
uint32_t pack10Bit(const uint16_t* in, uint8_t* out, uint32_t count);
uint32_t unpack12Bit(const uint8_t* in, uint16_t* out, uint32_t count);
uint32_t pack12Bit(const uint16_t* in, uint8_t* out, uint32_t count);
