#pragma once

#include "QPushLabel.h"

struct CameraDescriptor;
class QPushButtonNF;

namespace dovrel {

// Dovrel's tile for one enumerated camera: family picture, identity text and
// the small check buttons read when the cameras are opened. Kept in the
// program's namespace because the shared widgets have Trelvan's namesake.
class CamLabel : public QPushLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(CamLabel)
public:
    CamLabel(const CameraDescriptor* desc, bool withSelect, QWidget* parent = nullptr);

    void updateCameraText(const CameraDescriptor* desc);
    // 0 all, 1 reset, 2 erase, 3 select; anything else changes nothing.
    void uncheckButtons(int which);
    bool isResetChecked() const;
    bool isEraseChecked() const;
    bool isSelectChecked() const;

    // The family picture's resource name for a model code.
    static QString familyIcon(uint32_t modelCode);
    static QString cameraText(const CameraDescriptor& desc);
    // A network camera whose address the SDK marked unusable.
    static bool isInvalidAddress(const CameraDescriptor& desc);

signals:
    void infoClicked();
    void eraseClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButtonNF* m_family = nullptr;
    QPushLabel* m_text = nullptr;
    QPushButtonNF* m_reset = nullptr;
    QPushButtonNF* m_erase = nullptr;
    QPushButtonNF* m_select = nullptr;
    QPushButtonNF* m_info = nullptr;
};

} // namespace dovrel
