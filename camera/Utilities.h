#pragma once

// Address, time and wait helpers shared by the camera layer, the programs and
// the network monitor. Stateless except for the counter frequency.

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

// One local network adapter, fixed-size so it can be copied around freely.
struct NetAdapterInfo
{
    char name[256] = {};        // system name, NUL-terminated
    char description[256] = {}; // description, cut at the first " - "
    char mac[256] = {};         // "%02X:%02X:%02X:%02X:%02X:%02X", upper case
    uint32_t ipv4 = 0;          // first IPv4 address, first dotted number in bits 31-24
    uint32_t mask = 0;          // its subnet mask, same form
    uint32_t mtu = 1500;        // 1500 when the system reports none
};

// Source of the adapter list; tests install their own. The function returns
// every adapter the system has, in the system's order.
using NetAdapterProvider = std::function<QList<NetAdapterInfo>()>;
void setNetAdapterProvider(NetAdapterProvider provider); // empty restores the system's
QList<NetAdapterInfo> systemNetAdapters();

bool parseIPv4(const QString& text, uint8_t bytes[4]);
uint32_t ipv4FromText(const QString& text); // 0xFFFFFFFF when the text does not parse
QString ipv4Text(uint32_t ipv4);
QString macAddressText(uint32_t low, uint32_t high);

int listNetworkAdapters(NetAdapterInfo* records, int capacity);
// 1 and the outputs filled when an adapter of that name (any case) exists;
// else 0 and ipv4 = 0xFFFFFFFF.
int adapterAddress(const QString& adapterName, uint32_t* ipv4, uint32_t* mask);

QString dateTimeText();
void currentDateTime(int* year, int* month, int* day, int* hour, int* minute, int* second);
QString durationText(double seconds);
uint64_t totalPhysicalMemory();
int msecsSinceMidnight();

void initPerformanceFrequency();
double performanceSeconds();
void preciseWaitMicroseconds(uint32_t microseconds);
void waitMilliseconds(uint32_t milliseconds);

int compareNoCase(const char* a, const char* b);
// The text after the first ">" up to the last "<" of that rest.
QString xmlLineValue(const QString& line);
