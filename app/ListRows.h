#pragma once

namespace engine {
class Node;
namespace ui {
class ListView;
}
}  // namespace engine

// Rows of a list that must all show at once, as the winner panels list the finishers.
namespace app {

// Cuts ROW to the height of what its children draw, PADDING above and below, its children moved with it:
// a row drawn low in a tall box stacks on the next by what a player sees.
void hugChildren(engine::Node* row, float padding = 0);

// Fits LIST's rows into SPAN, its height: as far apart as MAXGAP allows, closer when they must (no closer
// than MINGAP), and smaller only when even that is too tall.
void fitRowsInto(engine::ui::ListView* list, float span, float minGap, float maxGap);

}  // namespace app
