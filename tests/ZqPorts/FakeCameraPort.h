#pragma once
// A port whose transport is a scripted camera: every request is recorded
// byte for byte (as many bytes as its header's length field says), and each
// exchange is answered from the script, or by the responder, or with an
// empty reply and defaultResult.

#include "CCamPort.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

struct SentExchange
{
    std::vector<uint8_t> request;
    uint32_t capacity = 0;
    uint32_t timeout = 0;

    uint8_t command() const { return request.size() > 3 ? request[3] : 0; }
    uint8_t part() const { return request.size() > 2 ? request[2] : 0; }
    uint32_t word(size_t offset) const
    {
        uint32_t v = 0;
        if (offset + 4 <= request.size()) std::memcpy(&v, request.data() + offset, 4);
        return v;
    }
};

struct CannedReply
{
    int result = 1;
    std::vector<uint8_t> bytes;
};

// Builds a byte vector of size n with little-endian words at the given offsets.
inline std::vector<uint8_t> bytesWithWords(size_t n,
                                           std::initializer_list<std::pair<size_t, uint32_t>> words)
{
    std::vector<uint8_t> v(n, 0);
    for (const auto& w : words)
        std::memcpy(v.data() + w.first, &w.second, 4);
    return v;
}

// The request a command operation must send: header plus words.
inline std::vector<uint8_t>
expectedRequest(uint8_t command, uint16_t length, uint8_t part,
                std::initializer_list<std::pair<size_t, uint32_t>> words)
{
    std::vector<uint8_t> v = bytesWithWords(length, words);
    v[2] = part;
    v[3] = command;
    v[4] = static_cast<uint8_t>(length);
    v[5] = static_cast<uint8_t>(length >> 8);
    return v;
}

class FakeCameraPort : public CCamPort
{
public:
    std::deque<CannedReply> script;
    std::function<CannedReply(const SentExchange&)> responder;
    int defaultResult = 1;
    std::vector<SentExchange> sent;
    bool replyOverran = false; // a canned reply did not fit the named capacity
    bool badTrailingArguments = false;
    int flashResult = 1;
    std::function<int(uint32_t, uint32_t, void*)> flashReader;

    int SendCommand(const uint8_t* request, uint8_t* reply, uint32_t capacity, uint32_t timeout,
                    uint32_t zero1, uint32_t zero2) override
    {
        if (zero1 || zero2) badTrailingArguments = true;
        SentExchange ex;
        uint16_t length = static_cast<uint16_t>(request[4] | (request[5] << 8));
        ex.request.assign(request, request + length);
        ex.capacity = capacity;
        ex.timeout = timeout;
        sent.push_back(ex);
        CannedReply r;
        if (!script.empty()) {
            r = script.front();
            script.pop_front();
        } else if (responder) {
            r = responder(ex);
        } else {
            r.result = defaultResult;
        }
        if (r.bytes.size() > capacity) replyOverran = true;
        if (!r.bytes.empty())
            std::memcpy(reply, r.bytes.data(), std::min<size_t>(r.bytes.size(), capacity));
        return r.result;
    }

    // What the camera state query of Attach sees.
    int statusResult = 0;
    int statusWord = 0;
    int GetStatus(int* status) override
    {
        if (statusResult) *status = statusWord;
        return statusResult;
    }

    int ReadFlashMemoryBlocks(uint32_t start, uint32_t count, void* data) override
    {
        return flashReader ? flashReader(start, count, data) : flashResult;
    }

    // Set-up of the state a derived port's open would fill.
    void setModel(uint32_t model) { m_modelCode = model; }
    void setFirmware(uint32_t first, uint32_t second = 0)
    {
        m_firmwareCode = first;
        m_firmwareCode2 = second;
    }
    void setSmallPackets(bool on) { m_smallPackets = on; }
    void setRestricted(bool on) { m_restrictedTransport = on; }
    void setConfigurationDirty(bool on) { m_configurationDirty = on; }
    bool configurationDirty() const { return m_configurationDirty != 0; }
    void setOptionWordMode(int on) { m_optionWordMode = on; }
    void setModeFlags(int a, int b)
    {
        m_modeFlags[0] = a;
        m_modeFlags[1] = b;
    }
    void setColour(bool on) { m_colourSensor = on; }
    void setStorageProtocol(int protocol) { m_storageProtocol = protocol; }
    void setSettingsCacheWord(size_t offset, uint32_t v)
    {
        std::memcpy(m_settingsCache + offset, &v, 4);
    }
    void setFirmwareInfoWord(size_t offset, uint32_t v)
    {
        std::memcpy(m_firmwareInfo + offset, &v, 4);
    }
    uint32_t register4369() const { return m_register4369; }
    int errorCode() const { return m_errorCode; }

    std::vector<SentExchange> commands(uint8_t command) const
    {
        std::vector<SentExchange> out;
        for (const auto& e : sent)
            if (e.command() == command) out.push_back(e);
        return out;
    }
};
