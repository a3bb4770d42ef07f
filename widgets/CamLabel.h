#pragma once

#include "QPushLabel.h"

struct CameraDescriptor;
class QPushButtonNF;

// The start screen's tile for one enumerated camera: family picture, a card
// with its identity and the small buttons asked before it is opened.
class CamLabel : public QPushLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(CamLabel)
public:
    CamLabel(const CameraDescriptor* desc, bool with3D, QWidget* parent = nullptr);

    void updateCameraText(const CameraDescriptor* desc);
    void uncheckButtons();
    bool isResetChecked() const;
    bool isEraseChecked() const;
    bool is3DChecked() const;

    // 1 to 11, 0 for a model code without a family picture.
    static int familyPicture(const CameraDescriptor& desc);
    // The resource name of a family picture, empty for 0.
    static QString familyImageName(int picture);
    static QString cameraText(const CameraDescriptor& desc);
    static bool isReachable(const CameraDescriptor& desc);

signals:
    void infoClicked();

private:
    QPushButtonNF* m_family = nullptr;
    QPushLabel* m_card = nullptr;
    QPushButtonNF* m_info = nullptr;
    QPushButtonNF* m_reset = nullptr;
    QPushButtonNF* m_erase = nullptr;
    QPushButtonNF* m_3d = nullptr;
};
