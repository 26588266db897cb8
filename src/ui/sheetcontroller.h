#pragma once

#include <QObject>

#include <memory>

class QAction;

namespace vesk {

class ConfigDocument;
class DeviceLink;
class FileDialog;
class WindowFace;

// "Als PDF d&rucken…": the site sheet of the window's image, as the sheet
// vesk01-cli sheet draws of a file.
class SheetController final : public QObject
{
    Q_OBJECT

public:
    SheetController(WindowFace &window, const ConfigDocument &document, const DeviceLink &link,
                    QAction *item, QObject *parent);
    ~SheetController() override;

    void print();

private:
    WindowFace &m_window;
    const ConfigDocument &m_document;
    const DeviceLink &m_link;
    std::unique_ptr<FileDialog> m_dialog; // made when first shown
};

} // namespace vesk
