// The page's elements by their ids: the markup's, and the controls the script adds.
function byId(id) {
    return document.getElementById(id);
}
