kentrikh_layer(text)
kentrikh_layer(motion insight)
kentrikh_layer(insight motion)
kentrikh_layer(scene pixel)
