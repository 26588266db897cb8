#pragma once

#include "model/configdocument.h"

#include <QUndoCommand>

namespace vesk {

// One change of the window's image as a step to undo: the document's states
// before and after it. The change has happened when the step is pushed.
class ImageStep final : public QUndoCommand
{
public:
    ImageStep(ConfigDocument &document, const ConfigDocument::State &before,
              const ConfigDocument::State &after)
        : m_document(document), m_before(before), m_after(after)
    {}

    void undo() override { m_document.restore(m_before); }
    void redo() override
    {
        // The stack redoes a step as it is pushed; the document is there already.
        if (m_pushed)
            m_document.restore(m_after);
        m_pushed = true;
    }

private:
    ConfigDocument &m_document;
    ConfigDocument::State m_before;
    ConfigDocument::State m_after;
    bool m_pushed = false;
};

} // namespace vesk
