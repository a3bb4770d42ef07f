/*
 * Turns the raw numbers a camera reports into common model codes, option flags and display text,
 * and checks its address and datagram size against the adapter. normalizeModel rewrites model and
 * variant in place, and has to run before firmwareText, modelFamily and cameraModelName, which
 * look at the rewritten code. applyFirmwareInfo adds the option flags that cameraModelName later
 * appends as letters. The address and size checks use the adapter fields and do not depend on the
 * model.
 */
#include "UdpCamInfo.h"

#include "CameraModels.h"

namespace {

struct ModelName
{
    uint32_t model;
    const char* name;
};

// Our model line, by normalised model code.
constexpr ModelName kModelNames[] = {
    {9, "Vireo 1000"},    {10, "Vireo 2000"},   {11, "Vireo 3000"},   {12, "Pica 500"},
    {13, "Pica 800"},     {14, "Pica 1200"},    {15, "Pica 1600"},    {16, "Pica 2000"},
    {17, "Pica 2500"},    {18, "Corvid 4"},     {19, "Corvid 6"},     {20, "Corvid 8"},
    {21, "Vireo 4000"},   {22, "Vireo 5000"},   {23, "Corvid 10"},    {24, "Vireo 6000"},
    {25, "Corvid 12"},    {26, "Vireo 8000"},   {27, "Alcedo 1"},     {28, "Alcedo 2"},
    {29, "Alcedo 3"},     {30, "Alcedo 4"},     {31, "Alcedo 5"},     {32, "Alcedo 6"},
    {33, "Merops 1"},     {34, "Merops 2"},     {35, "Merops 3"},     {36, "Merops 4"},
    {37, "Upupa 1"},      {38, "Merops 5"},     {39, "Upupa 2"},      {40, "Alcedo 7"},
    {41, "Upupa 3"},      {42, "Upupa 4"},      {43, "Upupa 5"},      {44, "Upupa 6"},
    {45, "Upupa 7"},      {46, "Falco S1"},     {47, "Falco S2"},     {48, "Falco S3"},
    {49, "Falco S4"},     {50, "Falco S5"},     {51, "Falco S6"},     {52, "Falco S7"},
    {53, "Falco S8"},     {54, "Falco S9"},     {55, "Aquila X"},     {56, "Milvus"},
    {57, "Falco S10"},    {59, "Upupa 8"},      {100, "Falco Link"},
};

// Digits are not checked: a nibble above 9 comes out as a letter, and a zero word as 0000-00-00.
QString dateText(uint32_t word)
{
    // Year, month and day are stored as binary-coded decimal, so their
    // hexadecimal digits are the decimal ones.
    return QStringLiteral("%1-%2-%3")
        .arg(word >> 16, 4, 16, QLatin1Char('0'))
        .arg((word >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg(word & 0xFF, 2, 16, QLatin1Char('0'));
}

} // namespace

// A second call changes nothing, because no rewritten pair of model and variant matches a rule
// again. Keep that true when adding a mapping.
void UdpCamInfo::normalizeModel()
{
    // In this dialect the raw model is an index from 0 to 10 into the table: 3 becomes 100, the
    // Falco Link. Larger values are kept, and the variant is cleared so that the name gets no
    // number suffix.
    if (dialect == DialectAdvanced) {
        static constexpr uint32_t kAdvanced[] = {46, 47, 55, 100, 48, 49, 50, 52, 53, 54, 57};
        if (model < sizeof kAdvanced / sizeof kAdvanced[0])
            model = kAdvanced[model];
        variant = 0;
        return;
    }
    // Older firmware reports newer models as variants of an older code.
    const uint32_t v = variant;
    // Variants are renumbered within the new model, mostly from 1: model 10 with variant 8 becomes
    // model 22 with variant 2, shown as "Vireo 5000-2". Pairs that match no range stay as they
    // are.
    switch (model) {
    case 10:
        if (v >= 5 && v <= 6) {
            model = 9;
            variant = v - 4;
        } else if (v >= 7 && v <= 9) {
            model = 22;
            variant = v - 6;
        } else if (v >= 10) {
            model = 24;
            variant = v - 9;
        }
        break;
    case 19:
        if (v == 4) {
            model = 18;
            variant = 3;
        } else if (v == 11) {
            model = 18;
            variant = 4;
        } else if (v >= 5 && v <= 7) {
            model = 23;
            variant = v - 4;
        } else if (v == 12) {
            model = 25;
            variant = 4;
        } else if ((v >= 8 && v <= 10) || v >= 13) {
            // Variants 8 to 10 become 1 to 3, and 13 onwards become 6 onwards. The branches above
            // have already taken 11 for model 18 and 12 as variant 4.
            model = 25;
            variant = v - 7;
        }
        break;
    case 27:
        if (v >= 4 && v <= 7) {
            static constexpr uint32_t kMap[] = {38, 42, 43, 45};
            // The range test keeps the index within the four entries; variant 4 picks the first.
            model = kMap[v - 4];
            variant = 0;
        }
        break;
    case 28:
        if (v >= 9 && v <= 11) {
            model = 40;
            variant = v - 8;
        } else if (v == 8) {
            model = 33;
            variant = 0;
        } else if ((v >= 4 && v <= 7) || v >= 12) {
            // Variants 4 to 7 become 1 to 4, and 12 onwards become 9 onwards, since 8 to 11 went
            // to other models above.
            model = 32;
            variant = v - 3;
        }
        break;
    case 30:
        if (v == 6) {
            model = 36;
            variant = 0;
        }
        break;
    case 31:
        if (v >= 5 && v <= 10) {
            static constexpr uint32_t kMap[] = {34, 35, 37, 41, 44, 59};
            model = kMap[v - 5];
            variant = 0;
        }
        break;
    default:
        break;
    }
}

void UdpCamInfo::applyFirmwareInfo(uint32_t word)
{
    // The top two bytes are read as letters and the lower two are ignored. A word starting with
    // the bytes 0x4E 0x43, "NC", sets OptionColor. Flags are only added, so earlier ones remain.
    const char first = char(word >> 24);
    const char second = char((word >> 16) & 0xFF);
    switch (first) {
    case 'K':
        options |= OptionRugged;
        break;
    case 'R':
        options |= OptionShortRecord;
        break;
    case 'X':
        // "Xa" boards are the plain ones that only share the letter.
        if (second != 'a')
            options |= OptionExtended;
        break;
    case 'N':
        if (second == 'C')
            options |= OptionColor;
        else if (second == 'M')
            options |= OptionMono;
        break;
    default:
        break;
    }
}

QString UdpCamInfo::firmwareText() const
{
    // These cameras carry two packed dates, while the others carry two plain numbers: 3 and 12
    // give "3.12".
    if (dialect == DialectAdvanced || cameramodels::recordsToHost(model))
        return QStringLiteral("%1 %2").arg(dateText(firmwareVersion1), dateText(firmwareVersion2));
    return QStringLiteral("%1.%2").arg(firmwareVersion1).arg(firmwareVersion2);
}

QString UdpCamInfo::serialText() const
{
    // Splits the decimal digits into groups of two, four and four, padded with zeros: 1234567890
    // gives 12-3456-7890, and 57 gives 00-0000-0057.
    return QStringLiteral("%1-%2-%3")
        .arg(serialNumber / 100000000u, 2, 10, QLatin1Char('0'))
        .arg((serialNumber / 10000u) % 10000u, 4, 10, QLatin1Char('0'))
        .arg(serialNumber % 10000u, 4, 10, QLatin1Char('0'));
}

bool UdpCamInfo::isInAdapterSubnet() const
{
    // A zero address on either side counts as not in the subnet, and so does a camera that has the
    // adapter's own address.
    if (ipAddress == 0 || adapterIp == 0 || ipAddress == adapterIp)
        return false;
    return (ipAddress & adapterMask) == (adapterIp & adapterMask);
}

int UdpCamInfo::datagramCheck(uint32_t size) const
{
    // Result 1 means small datagrams on an adapter that takes larger ones, such as 1440 with an
    // MTU of 9000. Result 2 means the datagram exceeds the MTU, such as 8000 with 1500. The two
    // cannot both hold, so their order does not matter.
    if (size < 1500 && adapterMtu > 1550)
        return 1;
    if (adapterMtu < size)
        return 2;
    return 0;
}

// The first match wins, so a model in several shared lists gets the family tested first, and those
// lists take precedence over the numbers below. A code that nothing matches gives 0.
int modelFamily(uint32_t model)
{
    // The families the programs share come from the one list of them.
    if (cameramodels::takesTimeCode(model))
        return 2;
    if (cameramodels::deliversCompressedFrames(model))
        return 6;
    if (cameramodels::recordsToHost(model) || cameramodels::streamsToDisk(model))
        return 7;
    if (model >= 12 && model <= 17)
        return 1;
    switch (model) {
    case 18: case 19: case 20: case 23: case 25:
        return 3;
    case 27: case 28: case 29: case 30: case 31: case 32: case 40:
        return 4;
    case 33: case 34: case 35: case 36: case 38:
        return 5;
    case 55:
        return 8;
    case 56:
        return 9;
    default:
        return 0;
    }
}

// Appends the variant and then the option letters in a fixed order: model 23, variant 2, with
// color and rugged set, gives "Corvid 10-2 C R". A code without a table entry, such as 58, gives
// an empty string, and color takes precedence if mono is set as well.
QString cameraModelName(const UdpCamInfo& camera)
{
    const char* base = nullptr;
    for (const ModelName& entry : kModelNames) {
        if (entry.model == camera.model) {
            base = entry.name;
            break;
        }
    }
    if (!base)
        return QString();
    QString name = QString::fromLatin1(base);
    if (camera.variant > 0)
        name += QStringLiteral("-%1").arg(camera.variant);
    if (camera.options & OptionColor)
        name += QStringLiteral(" C");
    else if (camera.options & OptionMono)
        name += QStringLiteral(" M");
    if (camera.options & OptionRugged)
        name += QStringLiteral(" R");
    if (camera.options & OptionShortRecord)
        name += QStringLiteral(" S");
    if (camera.options & OptionExtended)
        name += QStringLiteral(" X");
    return name;
}
