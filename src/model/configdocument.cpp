/*
 * Runs edits of the configuration image through change(), which applies the edit, lets the shown
 * mode follow byte 92, stamps the version and only then compares the result with m_settled. A
 * difference marks the document unkept and emits edited() ahead of changed(). restore() bypasses
 * that path, so going back creates no new step.
 */
#include "configdocument.h"

#include "imagecompare.h"

#include <utility>

namespace vesk {

ConfigDocument::ConfigDocument(QObject *parent) : QObject(parent)
{
    m_image.setdefaults();
    m_shown = modeOfImage(m_image);
    m_image.stampSoftwareVersion();
    // Taken after the stamp; otherwise the first operation could report the version bytes as an
    // edit.
    m_settled = state();
}

template <typename Change> void ConfigDocument::change(Change apply)
{
    apply();
    m_shown = followModeOfImage(m_image, m_shown);
    m_image.stampSoftwareVersion();
    // m_settled moves on before the signals go out, so a slot that starts another operation
    // compares with this result.
    const State before = std::exchange(m_settled, state());
    if (before != m_settled) {
        m_unkept = true;
        emit edited(before, m_settled);
    }
    emit changed();
}

void ConfigDocument::restore(const State &state)
{
    m_image = state.image;
    m_shown = state.shown;
    m_settled = state;
    m_unkept = true;
    emit changed();
}

Checked ConfigDocument::commit(const Field &field, QStringView text)
{
    Checked checked;
    change([&] { checked = commitField(m_image, field, text); });
    return checked;
}

void ConfigDocument::setRelayBehaviour(int relayOffset, int itemIndex)
{
    change([&] { vesk::setRelayBehaviour(m_image, relayOffset, itemIndex); });
}

void ConfigDocument::applyRelayButton(const Field &field, bool sets, bool checked)
{
    change([&] { vesk::applyRelayButton(m_image, field, sets, checked); });
}

void ConfigDocument::setLinkOption(quint8 bit, bool checked)
{
    change([&] { vesk::setLinkOption(m_image, bit, checked); });
}

void ConfigDocument::modeNormal()
{
    change([&] { m_shown = vesk::modeNormal(m_image); });
}

void ConfigDocument::modeBroadcast()
{
    change([&] { m_shown = vesk::modeBroadcast(m_image); });
}

void ConfigDocument::replace(const ConfigImage &image)
{
    change([&] {
        m_image = image;
        // Setting the mode here leaves followModeOfImage() nothing to do; otherwise a broadcast
        // image arriving in normal mode would lose its relay bytes.
        m_shown = modeOfImage(m_image);
    });
}

void ConfigDocument::setdefaults()
{
    ConfigImage defaults;
    defaults.setdefaults();
    replace(defaults);
}

void ConfigDocument::takeRead(const ConfigImage::Bytes &bytes)
{
    change([&] {
        m_image.EDATA = bytes;
        m_shown = modeOfImage(m_image);
    });
    // change() sets the flag when the state differs, so it is cleared afterwards.
    m_unkept = false;
}

void ConfigDocument::forceSystemParameters()
{
    change([&] { m_image = asProgrammed(m_image); });
}

ConfigImage shownImage(const ConfigImage &image)
{
    ConfigDocument document;
    document.replace(image);
    return document.image();
}

} // namespace vesk
