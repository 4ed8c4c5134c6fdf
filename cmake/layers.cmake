# Which folder may include which. A row names a folder of src/ (web is the page's shell) and
# the folders below it that its code includes; it may also use whatever those may use. Qt
# stands for the toolkit's headers. tests/, bench/ and fuzz/ may include any folder.
#
# The build reads every #include of src/ and web/ and stops at one that reaches a folder its
# row does not allow (cmake/check_layers.cmake), and at a table whose arrows go round.
kentrikh_layer(text)
kentrikh_layer(motion)
kentrikh_layer(pixels)
kentrikh_layer(sound)
kentrikh_layer(controls         motion pixels text)
kentrikh_layer(scene            motion pixels)
kentrikh_layer(insight          controls motion pixels text)
kentrikh_layer(curvature        controls motion pixels text)
kentrikh_layer(graphs           controls motion pixels text)
kentrikh_layer(controller       curvature graphs insight scene sound controls motion pixels text)
kentrikh_layer(platform         Qt controls pixels text)
kentrikh_layer(curvature_window Qt platform curvature)
kentrikh_layer(app              Qt platform curvature_window controller)
kentrikh_layer(web              controller)
