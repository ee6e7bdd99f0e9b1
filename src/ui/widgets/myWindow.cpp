/*
 * Answers screen-geometry and naming questions about widgets and reads list selections.
 * Hit-testing walks from a control down through its children, topmost first, using the same screen
 * rectangles that callers get from GetControlScreenRect. Name checks walk object trees with an
 * ASCII-only case fold, and MakeUniqueComponentName builds on them. The selection helpers read the
 * view's selection model and current index, and GetFocusedSelection falls back on
 * GetFirstSelected.
 */
#include "ui/widgets/myWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QWidget>
#include <algorithm>

namespace skivra {

namespace {

// The ASCII-only upper-casing the program's names compare with.
QString AsciiUpper(const QString& s) {
    QString sResult = s;
    // Only a to z change, so "é" and full-width letters stay as they are, unlike with
    // QString::toUpper.
    for (QChar& c : sResult) {
        if (c >= u'a' && c <= u'z') {
            c = QChar(c.unicode() - u'a' + u'A');
        }
    }
    return sResult;
}

// Depth-first through every descendant, stopping at the first name that matches.
bool NameBelow(const QObject* pObject, const QString& sUpper) {
    for (const QObject* pChild : pObject->children()) {
        if (AsciiUpper(pChild->objectName()) == sUpper || NameBelow(pChild, sUpper)) {
            return true;
        }
    }
    return false;
}

QWidget* SearchChildAtPoint(QPoint ptScreen, QWidget* pControl) {
    const QObjectList& children = pControl->children();
    // The last child is drawn on top: visit from the top of the stack down.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // Child windows such as dialogs are skipped: they have their own place on screen, not
        // inside this control.
        auto* pChild = qobject_cast<QWidget*>(*it);
        if (!pChild || pChild->isWindow()) {
            continue;
        }
        if (GetControlScreenRect(pChild).contains(ptScreen)) {
            QWidget* pDeeper = SearchChildAtPoint(ptScreen, pChild);
            return pDeeper ? pDeeper : pChild;
        }
    }
    return nullptr;
}

} // namespace

QRect GetControlScreenRect(const QWidget* pControl) {
    if (pControl->isWindow()) {
        return pControl->frameGeometry();
    }
    return QRect(pControl->mapToGlobal(QPoint(0, 0)), pControl->size());
}

QRect GetClientScreenRect(const QWidget* pControl) {
    return QRect(pControl->mapToGlobal(QPoint(0, 0)), pControl->size());
}

QWidget* FindControlAtPoint(QPoint ptScreen, QWidget* pControl) {
    // For a non-window both rectangles are the same, so this test only holds on a window's frame
    // or title bar.
    if (GetControlScreenRect(pControl).contains(ptScreen) &&
        !GetClientScreenRect(pControl).contains(ptScreen)) {
        return pControl;
    }
    QWidget* pFound = SearchChildAtPoint(ptScreen, pControl);
    return pFound ? pFound : pControl;
}

bool ComponentNameExists(const QString& sName, const QObject* pRoot) {
    const QString sUpper = AsciiUpper(sName);
    if (pRoot) {
        return NameBelow(pRoot, sUpper);
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [&](const QWidget* pWindow) {
        return AsciiUpper(pWindow->objectName()) == sUpper || NameBelow(pWindow, sUpper);
    });
}

QString MakeUniqueComponentName(const QString& sBase, const QObject* pRoot, int* pNext) {
    // Counting starts at 0. With "List_0" taken and "List_1" free, the answer is "List_1" and
    // *pNext becomes 2. The loop ends only when it finds a free name.
    for (int i = 0;; ++i) {
        const QString sName = QStringLiteral("%1_%2").arg(sBase).arg(i);
        if (!ComponentNameExists(sName, pRoot)) {
            if (pNext) {
                *pNext = i + 1;
            }
            return sName;
        }
    }
}

void MoveWindowTo(QWidget* pWindow, int iLeft, int iTop, int iWidth, int iHeight) {
    // The attribute's earlier value is put back after the move, so later shows of the window
    // behave as before.
    const bool bNoActivate = pWindow->testAttribute(Qt::WA_ShowWithoutActivating);
    pWindow->setAttribute(Qt::WA_ShowWithoutActivating, true);
    pWindow->move(iLeft, iTop);
    pWindow->resize(iWidth, iHeight);
    pWindow->setAttribute(Qt::WA_ShowWithoutActivating, bNoActivate);
}

int GetFirstSelected(const QAbstractItemView* pList) {
    const QItemSelectionModel* pSelection = pList->selectionModel();
    if (!pSelection) {
        return -1;
    }
    const QModelIndexList rows = pSelection->selectedRows();
    if (rows.isEmpty()) {
        return -1;
    }
    // A multi-selection view is any mode other than single or none.
    const bool bMulti = pList->selectionMode() != QAbstractItemView::SingleSelection &&
                        pList->selectionMode() != QAbstractItemView::NoSelection;
    if (bMulti && rows.size() == 1 && pList->currentIndex().row() == rows.first().row()) {
        return pList->currentIndex().row();
    }
    // selectedRows is not in row order, so the smallest row is searched for.
    int iFirst = rows.first().row();
    for (const QModelIndex& index : rows) {
        iFirst = std::min(iFirst, index.row());
    }
    return iFirst;
}

int GetFocusedSelection(const QAbstractItemView* pList) {
    const bool bMulti = pList->selectionMode() != QAbstractItemView::SingleSelection &&
                        pList->selectionMode() != QAbstractItemView::NoSelection;
    if (!bMulti) {
        // In single or no-selection mode the current row is the answer, even when it is not
        // selected.
        return pList->currentIndex().isValid() ? pList->currentIndex().row() : -1;
    }
    const QItemSelectionModel* pSelection = pList->selectionModel();
    if (!pSelection || !pSelection->hasSelection()) {
        return -1;
    }
    const QModelIndex current = pList->currentIndex();
    // In a multi-selection view the current row counts only while it is itself selected.
    if (current.isValid() && pSelection->isRowSelected(current.row(), current.parent())) {
        return current.row();
    }
    return GetFirstSelected(pList);
}

} // namespace skivra
