// Storage cards in the host's reader: each camera's card, listed beside the
// cameras.

#include "SimState.h"

#include <memory>
#include <string>

namespace fenwarp {

namespace {

// Recording ids run from 0x100000 to at most 0x1FFFFF, so card ids start just above them: the
// first camera's card is 0x200001.
constexpr uint32_t kCardIdBase = 0x200000;

} // namespace

void listCards(Sdk& s, std::vector<Listing>& out)
{
    for (size_t i = 0; i < s.devices.size(); ++i) {
        Device& cam = *s.devices[i];
        if (!cam.config.cardInReader || !cam.storage)
            continue;
        const uint32_t id = kCardIdBase + uint32_t(i + 1);
        Device* card = nullptr;
        // The id follows the camera's place in s.devices, so a card made by an earlier listing is
        // found again instead of being added twice.
        for (auto& d : s.extra)
            if (d->cameraId == id)
                card = d.get();
        if (!card) {
            auto d = std::make_unique<Device>();
            d->isCard = true;
            d->config = cam.config;
            d->config.interfaceType = 3;
            d->cameraId = id;
            d->name = "/media/KXV-CARD-" + std::to_string(cam.config.serial);
            d->bank0Start = cam.bank0Start;
            d->bank0End = cam.bank0End;
            d->bank1End = cam.bank1End;
            d->storage = cam.storage;
            initialBlock(d->geometry(), d->active);
            d->clockPeriod = d->periodNs();
            // Taken before the move, which leaves d null; the Device itself stays put when s.extra
            // grows.
            card = d.get();
            s.extra.push_back(std::move(d));
        }
        // A card is already a Device, so the entry needs no ListedRecording.
        out.push_back({card, nullptr});
    }
}

} // namespace fenwarp
